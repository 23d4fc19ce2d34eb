#include "combat/PlayerInputController.h"

#include "combat/EnemyLevel.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/flight/CameraSwitcher.h"
#include "platform/packages/weapons/WeaponController.h"
#include "platform/input/Actions.h"

namespace trelm {

void PlayerInputController::declare(Declare<PlayerInputController>& d) {
    d.field("WeaponControl", &PlayerInputController::WeaponControl);
}

void PlayerInputController::start() { WeaponControl = gameObject().getComponent<WeaponController>(); }

// The guns hold fire through the briefing, a pause and after the outcome, as the enemies' do:
// a paused player must not shoot enemies that cannot answer.
void PlayerInputController::update() {
    const Input& in = engine().service<Input>();
    // "C" cycles the body's views whenever it is driven, as the flying controls' does.
    if (in.getButtonDown(Actions::C))
        if (auto* views = gameObject().getComponent<CameraSwitcher>()) views->SwitchCameras();
    if (EnemyLevel::holdsFire(engine())) return;
    if (in.getButtonDown(Actions::Fire1)) WeaponControl->Fire();
}

}
