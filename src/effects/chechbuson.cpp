/*
 * Reads the stored vehicle number each time the object is enabled and activates the model at that
 * index, or the one at index 0.
 */
#include "effects/chechbuson.h"

#include "platform/core/Engine.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"

namespace trelm {

void chechbuson::onEnable() {
    const int n = engine().service<StoreService>().store().getInt(keys::VehicleNumber);
    // The sign is tested before the cast because -1 would turn into a huge unsigned value. With
    // three models, 0 to 2 pass and 3 goes on to the warning.
    if (n >= 0 && static_cast<std::size_t>(n) < _bus.size()) {
        _bus[static_cast<std::size_t>(n)]->setActive(true);
        return;
    }
    log().warning(std::string(keys::VehicleNumber.name) + " holds " + std::to_string(n) + ", no position among the " +
                  std::to_string(_bus.size()) + " models: showing the first");
    _bus[0]->setActive(true);
}

}
