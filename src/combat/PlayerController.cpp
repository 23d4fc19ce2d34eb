/*
 * Passes each frame's input on to the Aircraft and the WeaponController of the same object. start
 * looks up the aircraft and the camera switcher, and update does nothing at all without an
 * aircraft or while Active is false. Shots, from the buttons or from _shoot, first ask EnemyLevel
 * whether fire is held.
 */
#include "combat/PlayerController.h"

#include "combat/EnemyLevel.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/flight/Aircraft.h"
#include "platform/packages/flight/CameraSwitcher.h"
#include "platform/packages/weapons/WeaponController.h"
#include "platform/input/Actions.h"

namespace trelm {

void PlayerController::declare(Declare<PlayerController>& d) {
    d.field("flight", &PlayerController::flight);
    d.field("View", &PlayerController::View);
    d.field("Active", &PlayerController::Active);
    d.field("SimpleControl", &PlayerController::SimpleControl);
    d.field("directVelBack", &PlayerController::directVelBack);
    d.op("_shoot", &PlayerController::_shoot);
}

void PlayerController::start() {
    flight = gameObject().getComponent<Aircraft>();
    // The body's own views first; else the first switcher in the scene.
    View = gameObject().getComponent<CameraSwitcher>();
    if (!View) View = engine().findObjectOfType<CameraSwitcher>();
    // Kept because update clears directVelocity under simple control and needs the aircraft's own
    // setting to put back once that is switched off.
    if (const Aircraft* a = flight.get()) directVelBack = a->directVelocity;
}

// Called by name (a screen button): it keeps the fire readers' rule, no shot the level cannot answer.
void PlayerController::_shoot() {
    if (EnemyLevel::holdsFire(engine())) return;
    flight->gameObject().requireComponent<WeaponController>().Fire();
}

void PlayerController::update() {
    Aircraft* a = flight.get();
    if (!a || !Active) return;
    const Input& in = engine().service<Input>();
    const float x = in.getAxis(Actions::MouseX), y = in.getAxis(Actions::MouseY);
    a->simpleControl = SimpleControl;
    a->setStick(Vec2(x, y));
    if (SimpleControl) {
        a->directVelocity = false;
        // Under simple control the stick's x goes to Turn as well, ahead of the Horizontal call
        // below.
        a->Turn(x);
    } else {
        a->directVelocity = directVelBack;
    }
    a->Turn(in.getAxis(Actions::Horizontal));
    a->Throttle(y);
    // No shots through a pause or after the outcome (the enemies hold theirs).
    const bool fire1 = in.getButtonDown(Actions::Fire1), fire2 = in.getButtonDown(Actions::Fire2);
    // Only the shots are held here: steering, throttle and the view key go on working.
    if ((fire1 || fire2) && !EnemyLevel::holdsFire(engine())) {
        WeaponController& weapons = gameObject().requireComponent<WeaponController>();
        if (fire1) {
            // Fire shoots the current weapon, so the index is set first. With both buttons down in
            // one frame weapon 1 fires, then weapon 0, which stays selected for _shoot.
            weapons.currentWeapon = 1;
            weapons.Fire();
        }
        if (fire2) {
            weapons.currentWeapon = 0;
            weapons.Fire();
        }
    }
    if (in.getButtonDown(Actions::C))
        if (CameraSwitcher* view = View.get()) view->SwitchCameras();
    // Written every frame, so letting go of the button brings the speed back to 0.
    a->forwardSpeed = in.getButton(Actions::Forward) ? kForwardSpeed : 0.0f;
}

}
