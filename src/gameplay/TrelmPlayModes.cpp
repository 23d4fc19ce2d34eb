// TrelmPlay: the player's three bodies and their controls, and which one the player has now.
#include "gameplay/TrelmPlay.h"

#include "effects/ControlsPage.h"
#include "effects/ScaleBtnEffect.h"
#include "gameplay/ApplicationPauseRelay.h"
#include "gameplay/FadeInOut.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/NamedObjects.h"
#include "gameplay/Timer.h"
#include "gameplay/VehicleHealth.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/ContentService.h"
#include "state/StoredKeys.h"
#include "state/StoredRange.h"
#include "state/TrelmManager.h"

namespace trelm {
namespace {

constexpr float kLiftBelowMetres = 58;  // a body switched to below this height is lifted
// A vehicle arriving at height 50 is set at 56, while one at exactly 58 stays there.
constexpr float kLiftMetres = 6;

// Gives null for the robot, which has no VehicleHealth, and that null is what sends
// updateHealthBar to the character's health.
Component* asHealthComponent(VehicleHealth* h) { return dynamic_cast<Component*>(h); }

}

void TrelmPlay::HideControlles() {
    // The map and the button group are scaled to zero and stay active, while the three control
    // sets are switched off; ShowControlles reverses each in the same way.
    map->transform().setLocalScale(Vec3(0.0f));
    controllesBt->transform().setLocalScale(Vec3(0.0f));
    bikeControlles->setActive(false);
    flyUI->setActive(false);
    roboUI->setActive(false);
}

void TrelmPlay::ShowControlles() {
    // Late calls (the end of a resume animation) must not bring controls back over a decided
    // level or a new pause.
    const TrelmManager& m = manager();
    if (m.gameOver || m.levelComplete || m.pause) return;
    map->transform().setLocalScale(Vec3(1.0f));
    controllesBt->transform().setLocalScale(Vec3(1.0f));
    // All three go off first, so a set left from the previous body cannot stay beside the new one.
    flyUI->setActive(false);
    bikeControlles->setActive(false);
    roboUI->setActive(false);
    // The body's own active flag decides, tested in the order flying bus, bus, robot, so at most
    // one set is shown.
    if (flyBike->activeSelf()) flyUI->setActive(true);
    else if (bike->activeSelf()) bikeControlles->setActive(true);
    else if (robot->activeSelf()) roboUI->setActive(true);
    engine().service<Audio>().setPaused(false);
}

// Switches off all three bodies with their cameras and controls. Afterwards no body counts as
// active, so ShowSomeThing has nothing to show until one is switched on again.
void TrelmPlay::HideEveryThing() {
    for (const Ref<GameObject>* o : {&flyUI, &flyBike, &flyCam, &bikeControlles, &bike, &mCam, &roboUI, &robot, &roboCam})
        (*o)->setActive(false);
}

// Shows the controls and camera of the active body, and changes nothing when none is active.
void TrelmPlay::ShowSomeThing() {
    if (flyBike->activeSelf()) {
        flyUI->setActive(true);
        flyCam->setActive(true);
    } else if (bike->activeSelf()) {
        bikeControlles->setActive(true);
        mCam->setActive(true);
    } else if (robot->activeSelf()) {
        roboUI->setActive(true);
        roboCam->setActive(true);
    }
}

// Swaps the player's body: hides everything, moves the chosen body to the pose of the one being
// left, switches it on, and then updates the view, the health source and the listener. Choosing
// the current mode again runs the same steps, so a bus at height 50 is lifted to 56.
void TrelmPlay::ChangeMode(std::string mode) {
    GameObject& button = *switchModeBt;
    // The tween and the effect are stopped before the scale is reset; otherwise they could change
    // it again and leave the button at an odd size.
    engine().service<Tweens>().stop(button);
    if (auto* pulse = button.getComponent<ScaleBtnEffect>()) pulse->setEnabled(false);
    button.transform().setLocalScale(Vec3(1.0f));
    HideEveryThing();

    struct Choice {
        std::string_view mode;
        Ref<GameObject>* body;
        Ref<GameObject>* camera;
    };
    // The table points at the members, so `bike` here is the bus that set-up chose.
    const Choice choices[] = {{modes::Bus, &bike, &mCam}, {modes::Fly, &flyBike, &flyCam}, {modes::Robot, &robot, &roboCam}};
    const Choice* chosen = nullptr;
    for (const Choice& c : choices)
        if (mode == c.mode) chosen = &c;
    if (chosen) {
        GameObject& next = chosen->body->require();
        // The spawner moves to the new body's camera, and its local pose is cleared so that it
        // sits exactly on it.
        trafficSpawner->setParent(&chosen->camera->require(), false);
        trafficSpawner->transform().setLocalPosition(Vec3(0.0f));
        trafficSpawner->transform().setLocalRotation(Quat(1, 0, 0, 0));
        // Must be read while mainPlayer is still the old body; hiding that body did not change its
        // pose.
        const Transform& left = mainPlayer->transform();
        Vec3 at = left.position();
        // Vehicles arrive a little above a low body so they do not start inside the road; the
        // robot stands where the vehicle was.
        if (mode != modes::Robot && at.y < kLiftBelowMetres) at.y += kLiftMetres;
        next.transform().setPosition(at);
        next.transform().setRotation(left.rotation());
        // Switched on only once it is in place, so it does not appear for a moment where it last
        // stood.
        next.setActive(true);
        mainPlayer = &next;
    }
    // Needs the new body already active, since it picks the controls and camera from the active
    // flags.
    ShowSomeThing();
    // Taken from the new mainPlayer, so the bar and the body always change together.
    playerDamageManager = asHealthComponent(VehicleHealth::of(*mainPlayer));
    trackPlayer();
}

void TrelmPlay::trackPlayer() {
    // The callback may be unset, and calling an empty std::function throws.
    if (onPlayerChanged) onPlayerChanged(mainPlayer.get());
}

}
