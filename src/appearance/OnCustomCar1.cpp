/*
 * Shows the variant its stored number names; 0 changes nothing, and a number without a matching
 * child only logs a warning.
 */
#include "appearance/OnCustomCar1.h"

#include "appearance/AppearanceChoice.h"
#include "platform/core/Engine.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"

namespace trelm {

void OnCustomCar1::start() {
    const int n = engine().service<StoreService>().store().getInt(keys::CustomCar1);
    appearance::showChild(gameObject(), n, keys::CustomCar1.name, "variants", log());
}

}
