/*
 * Switches a running level between bus, flying bus and robot with ChangeMode() and checks what
 * moves across and what stays behind. Position, heading, camera, controls and traffic follow the
 * body in use, while health stays with each body. The health bar is redrawn in a frame, so the
 * tests run one after a change before reading it.
 */
#include "LevelFixture.h"

namespace trelm::test {
namespace {

using ModeChange = Level;

// The lift of 6 depends on the height of the body being left and on the target. From 57.9 a
// vehicle arrives at 63.9, from exactly 58 it stays at 58, and a robot gets no lift at any height.
// Changing from bus to bus lifts as well.
TEST_F(ModeChange, VehiclesArriveSixMetresUpWhenTheBodyLeftWasBelowFiftyEightAndTheRobotWhereItWas) {
    struct Case {
        const char* from;
        const char* to;
        float heightBefore;
        float heightAfter;
    };
    const Case cases[] = {
        {"bus", "fly", 57.9f, 63.9f},  {"bus", "fly", 58.0f, 58.0f},   {"fly", "bus", 10.0f, 16.0f},
        {"bus", "robot", 5.0f, 5.0f},  {"fly", "robot", 80.0f, 80.0f}, {"robot", "fly", 1.0f, 7.0f},
        {"bus", "bus", 2.0f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to + " at " + std::to_string(c.heightBefore));
        playLevel(1);
        // A level begins with the bus, so the other starting bodies need a change first. Its lift
        // does not matter, as the position is set afresh below.
        if (std::string(c.from) != "bus") play->ChangeMode(c.from);
        // Taken before the change, because mainPlayer refers to the new body afterwards.
        GameObject& left = *play->mainPlayer;
        left.transform().setPosition(Vec3(12, c.heightBefore, -7));
        left.transform().setEulerAngles(Vec3(0, 33, 0));
        play->ChangeMode(c.to);
        GameObject& now = *play->mainPlayer;
        const Vec3 at = now.transform().position();
        EXPECT_NEAR(at.x, 12.0f, 1e-4f);
        EXPECT_NEAR(at.y, c.heightAfter, 1e-4f);
        EXPECT_NEAR(at.z, -7.0f, 1e-4f);
        EXPECT_NEAR(now.transform().eulerAngles().y, 33.0f, 1e-3f);
        EXPECT_TRUE(now.activeSelf());
        EXPECT_EQ(tracked.back(), &now);
    }
}

TEST_F(ModeChange, OnlyTheChosenBodyWithItsCameraAndControlsIsOnAndTrafficFollowsThatCamera) {
    playLevel(1);
    struct Case {
        const char* mode;
        GameObject* body;
        GameObject* camera;
        GameObject* controls;
        // The robot keeps its health in CharacterHealth, so the script must hold no damage manager
        // while it is in use.
        bool hasDamage;
    };
    const Case cases[] = {
        {"fly", flyBus, flyCam, flyUI, true},
        {"robot", robot, roboCam, roboUI, false},
        {"bus", bus, mCam, bikeUI, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        play->ChangeMode(c.mode);
        // Going through all nine objects also catches a body, camera or control set that was left
        // on from the mode before.
        for (GameObject* o : {bus, flyBus, robot, mCam, flyCam, roboCam, bikeUI, flyUI, roboUI}) {
            const bool chosen = o == c.body || o == c.camera || o == c.controls;
            EXPECT_EQ(o->activeSelf(), chosen) << o->name();
        }
        EXPECT_EQ(play->mainPlayer.get(), c.body);
        EXPECT_EQ(traffic->parent(), c.camera);
        // Traffic is moved under the new camera and must sit right on it, not keep an offset from
        // the old one.
        EXPECT_EQ(traffic->transform().localPosition(), Vec3(0.0f));
        EXPECT_EQ(declared<Ref<Component>>(*play, "playerDamageManager").get() != nullptr, c.hasDamage);
    }

    // An unknown name switches everything off. Traffic stays under mCam because the last case
    // above was the bus.
    play->ChangeMode("boat");
    for (GameObject* o : {bus, flyBus, robot, mCam, flyCam, roboCam, bikeUI, flyUI, roboUI})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_EQ(traffic->parent(), mCam) << "an unknown mode moves nothing";
}

TEST_F(ModeChange, AModeChangeStopsTheSwitchButtonsPulse) {
    playLevel(1);
    // Lets the pulse get away from full size, so that the check for scale 1 at the end means
    // something.
    seconds(0.3);
    ASSERT_GT(engine.service<Tweens>().count(*switchBt), 0u);
    ASSERT_NE(switchBt->transform().localScale(), Vec3(1.0f));
    play->ChangeMode("fly");
    EXPECT_EQ(engine.service<Tweens>().count(*switchBt), 0u);
    EXPECT_FALSE(switchBt->requireComponent<ScaleBtnEffect>().enabled());
    // The extra second shows that no leftover tween moves the scale again.
    seconds(1);
    EXPECT_EQ(switchBt->transform().localScale(), Vec3(1.0f));
}

// Expected fills follow from the damage: 900 - 450 leaves 0.5 for the bus, 900 - 90 leaves 0.9 for
// the flying bus, and 70 off the robot leaves 0.3. Back on the bus the bar reads 0.5 again, so
// changing modes does not heal.
TEST_F(ModeChange, TheHealthBarFollowsTheBodyInUseAndEachVehicleKeepsItsOwnHealth) {
    playLevel(1);  // 900 health for both vehicles
    damage(*bus).ApplyDamage(450, nullptr);
    frames(1);
    EXPECT_FLOAT_EQ(healthBar->fillAmount(), 0.5f);

    play->ChangeMode("fly");
    frames(1);
    EXPECT_FLOAT_EQ(healthBar->fillAmount(), 1.0f);
    damage(*flyBus).ApplyDamage(90, nullptr);
    frames(1);
    EXPECT_FLOAT_EQ(healthBar->fillAmount(), 0.9f);

    play->ChangeMode("robot");
    robot->requireComponent<CharacterHealth>().TakeDamage(70);
    frames(1);
    EXPECT_FLOAT_EQ(healthBar->fillAmount(), 0.3f);

    play->ChangeMode("bus");
    frames(1);
    EXPECT_FLOAT_EQ(healthBar->fillAmount(), 0.5f);
    EXPECT_EQ(damage(*bus).HP, 450);
    EXPECT_EQ(damage(*flyBus).HP, 810);
}

TEST_F(ModeChange, TheHealthBarKeepsItsLastFillOnceTheBodyIsAWreck) {
    playLevel(1);
    // The first hit leaves 300 of 900. The second is more than that and wrecks the bus, after
    // which mainPlayer is empty and the bar has no body to read.
    damage(*bus).ApplyDamage(600, nullptr);
    frames(1);
    const float before = healthBar->fillAmount();
    damage(*bus).ApplyDamage(600, nullptr);
    frames(3);
    EXPECT_FALSE(play->mainPlayer);
    EXPECT_NEAR(healthBar->fillAmount(), before, 1e-6f);
}

}
}
