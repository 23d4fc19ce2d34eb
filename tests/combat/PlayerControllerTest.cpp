/*
 * Drives a flying bus through simulated input and checks what the controller makes of it: shots,
 * stick, forward speed and camera view. The fixture builds the bus with two launchers whose shot
 * counters serve as the evidence. A test sets buttons and axes, runs frames so that the components
 * can read them, and then looks at the result. Input stays as set until it is changed, so a new
 * press needs a release and a frame in between.
 */
#include "combat/PlayerController.h"

#include "combat/PlayerInputController.h"
#include "gameplay/TrelmPlay.h"
#include "state/TrelmManager.h"
#include "input/FlyingForward.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/packages/flight/Aircraft.h"
#include "platform/packages/flight/CameraSwitcher.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/packages/weapons/WeaponController.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/input/Actions.h"

namespace trelm::test {
namespace {

// A flying bus with two launchers that count what they fire, and a two-view camera switcher.
class Flying : public World {
protected:
    void SetUp() override {
        load([&](Scene& s) {
            GameObject& shot = s.create("Shot");
            shot.addComponent<Projectile>();
            shot.setActive(false);
            bus = &s.create("FlyBus");
            bus->addComponent<BoxCollider>();
            bus->addComponent<Rigidbody>().setUseGravity(false);
            craft = &bus->addComponent<Aircraft>();
            // Set before the first frame so that the controller meets it at start-up; the steering
            // test later expects this value back when simple control ends.
            craft->directVelocity = true;
            auto& weapons = bus->addComponent<WeaponController>();
            for (int i = 0; i < 2; ++i) {
                GameObject& rack = s.create("Weapon" + std::to_string(i), bus);
                auto& w = rack.addComponent<WeaponLauncher>();
                w.projectile = &shot;
                w.shotsPerSecond = 0;
                w.muzzleFlash = false;
                launchers[i] = &w;
                // The position in this list is the weapon's number, so launchers[i] and
                // currentWeapon == i mean the same launcher.
                weapons.weapons.push_back(&w);
            }
            controller = &bus->addComponent<PlayerController>();
            GameObject& views = s.create("Views");
            cameras = &views.addComponent<CameraSwitcher>();
            for (int i = 0; i < 2; ++i) cameras->cameras.push_back(&s.create("View" + std::to_string(i), &views));
        });
        frames(1);
    }
    Input& input() { return engine.service<Input>(); }
    void hold(std::string_view button, bool on) { input().setButton(button, "test", on); }
    void axis(std::string_view name, float v) { input().setAxis(name, "test", v); }
    WeaponController& weapons() { return bus->requireComponent<WeaponController>(); }

    GameObject* bus = nullptr;
    Aircraft* craft = nullptr;
    PlayerController* controller = nullptr;
    WeaponLauncher* launchers[2] = {};
    CameraSwitcher* cameras = nullptr;
};

// The buttons are crossed: Fire1 picks weapon 1 and Fire2 picks weapon 0. With both down, Fire1 is
// handled first, which is why the selection ends at 0.
TEST_F(Flying, FireButtonsSelectTheirWeaponAndFireOnceOnTheFrameTheyGoDown) {
    struct Case {
        const char* name;
        bool fire1, fire2;
        int shots0, shots1, current;
    };
    const Case cases[] = {
        {"Fire1 fires weapon 1", true, false, 0, 1, 1},
        {"Fire2 fires weapon 0", false, true, 1, 0, 0},
        {"both: weapon 1, then weapon 0, left at 0", true, true, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters run on from case to case, so each case compares against its own starting
        // values.
        const int before0 = launchers[0]->shotsFired(), before1 = launchers[1]->shotsFired();
        if (c.fire1) hold(Actions::Fire1, true);
        if (c.fire2) hold(Actions::Fire2, true);
        frames(10);  // held: still one shot each
        hold(Actions::Fire1, false);
        hold(Actions::Fire2, false);
        // This frame lets the controller see the buttons up; without it the next case's press
        // would look like the same long hold.
        frames(1);
        EXPECT_EQ(launchers[0]->shotsFired() - before0, c.shots0);
        EXPECT_EQ(launchers[1]->shotsFired() - before1, c.shots1);
        EXPECT_EQ(weapons().currentWeapon, c.current);
    }
}

TEST_F(Flying, TheStickTurnsAndThrottlesAndSimpleSteeringAddsTheStickToTheTurn) {
    axis(Actions::MouseX, 0.5f);
    axis(Actions::MouseY, -0.25f);
    axis(Actions::Horizontal, -0.5f);
    frames(1);
    EXPECT_EQ(craft->stick(), Vec2(0.5f, -0.25f));
    EXPECT_TRUE(craft->directVelocity);  // restored from start-up
    EXPECT_LT(craft->pendingTurn(), 0.0f);  // "Horizontal" alone

    // Simple control adds the stick to the turn, so MouseX at 0.5 and Horizontal at -0.5 sum to
    // zero. It also switches directVelocity off for as long as it lasts.
    controller->SimpleControl = true;
    frames(1);
    EXPECT_TRUE(craft->simpleControl);
    EXPECT_FALSE(craft->directVelocity);
    EXPECT_NEAR(craft->pendingTurn(), 0.0f, 1e-5f);  // +v and -v cancel in the same frame

    controller->SimpleControl = false;
    frames(1);
    EXPECT_TRUE(craft->directVelocity);
}

TEST_F(Flying, ForwardHoldsFifteenAndOverridesTheHoldButtonEveryFrame) {
    auto& button = engine.createObject("ForwardButton").addComponent<FlyingForward>();
    button.flight = craft;
    button.speed = 30;
    // The pointer events write the speed at once, while the controller writes it on its frame, so
    // the last writer wins. The checks therefore come in pairs, before and after a frame: 30 then
    // 0, and later 0 then 15.
    button.OnPointerDown({});
    EXPECT_EQ(craft->forwardSpeed, 30.0f);
    frames(1);
    EXPECT_EQ(craft->forwardSpeed, 0.0f);  // "Forward" is not held
    hold(Actions::Forward, true);
    frames(1);
    EXPECT_EQ(craft->forwardSpeed, 15.0f);
    button.OnPointerUp({});
    EXPECT_EQ(craft->forwardSpeed, 0.0f);
    frames(1);
    EXPECT_EQ(craft->forwardSpeed, 15.0f);
}

TEST_F(Flying, InactiveItWritesNothingAndCSwitchesTheView) {
    controller->Active = false;
    // An odd value that the controller would not write itself, being neither 0 nor 15, so any
    // write shows up.
    craft->forwardSpeed = 7;
    hold(Actions::Fire1, true);
    axis(Actions::MouseX, 1);
    frames(1);
    EXPECT_EQ(craft->forwardSpeed, 7.0f);
    EXPECT_EQ(craft->stick(), Vec2(0.0f));
    EXPECT_EQ(launchers[1]->shotsFired(), 0);
    // Released before the controller is active again, so the old press cannot fire a shot in the
    // second half.
    hold(Actions::Fire1, false);

    controller->Active = true;
    EXPECT_EQ(cameras->current, 0);
    hold(Actions::C, true);
    frames(3);
    EXPECT_EQ(cameras->current, 1);
}

TEST_F(Flying, TheFireReaderFiresTheCurrentWeaponWithoutChangingIt) {
    // With the controller off, the reader alone answers the buttons. Fire1 then fires weapon 0,
    // the current one, where the controller would have picked weapon 1.
    controller->setEnabled(false);
    auto& reader = bus->addComponent<PlayerInputController>();
    weapons().currentWeapon = 0;
    frames(1);
    hold(Actions::Fire1, true);
    frames(5);
    hold(Actions::Fire2, true);
    frames(1);
    // One shot in total covers two rules: holding Fire1 over several frames does not repeat it,
    // and Fire2 adds nothing.
    EXPECT_EQ(launchers[0]->shotsFired(), 1);
    EXPECT_EQ(launchers[1]->shotsFired(), 0);
    EXPECT_EQ(weapons().currentWeapon, 0);
    (void)reader;
}

TEST_F(Flying, TheShotByNameHoldsFireWhileTheLevelCannotAnswer) {
    auto& play = engine.createObject("Level").addComponent<TrelmPlay>();
    frames(1);
    // Adding both counters keeps the test independent of which weapon is current. _shoot() is
    // called directly and the count read without a frame, so a shot has to register within the
    // call.
    const auto shots = [&] { return launchers[0]->shotsFired() + launchers[1]->shotsFired(); };
    const int before = shots();
    controller->_shoot();
    EXPECT_EQ(shots(), before) << "fired before the level started";
    play.levelStarted = true;
    controller->_shoot();
    const int running = shots();
    EXPECT_EQ(running, before + 1) << "a running level fires";
    TrelmManager::Instance(engine).pause = true;
    controller->_shoot();
    EXPECT_EQ(shots(), running) << "fired through a pause";
    // The pause is lifted before the level is marked complete; left on, it would block the shot by
    // itself and the last check would prove nothing about the outcome.
    TrelmManager::Instance(engine).pause = false;
    TrelmManager::Instance(engine).levelComplete = true;
    controller->_shoot();
    EXPECT_EQ(shots(), running) << "fired after the outcome";
}

}
}
