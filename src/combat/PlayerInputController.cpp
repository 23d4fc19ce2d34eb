/*
 * Looks up the WeaponController on its own object once at the start and fires it on each press.
 */
#include "combat/PlayerInputController.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/flight/WeaponController.h"
#include "platform/input/Actions.h"

namespace trelm {

void PlayerInputController::declare(Declare<PlayerInputController>& d) {
    d.field("WeaponControl", &PlayerInputController::WeaponControl);
}

void PlayerInputController::start() { WeaponControl = gameObject().getComponent<WeaponController>(); }

void PlayerInputController::update() {
    // True only in the frame of the press, so holding the button down fires once.
    if (engine().service<Input>().getButtonDown(Actions::Fire1)) WeaponControl->Fire();
}

}
