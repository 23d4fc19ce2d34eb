#include "platform/packages/chasecam/ChaseCamera.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/input/PointerLock.h"
#include "platform/packages/chasecam/FinishingCamera.h"
#include "support/World.h"

namespace trelm::test {
namespace {

class ChaseCameraTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        groundBox(0.0f, Vec3(400, 2, 400));
    }

    // A bus-sized body facing +Z with its own box, which the camera must not count as a wall.
    GameObject& bus(Vec3 position = Vec3(0.0f)) {
        GameObject& o = object("Bus", position);
        auto& box = o.addComponent<BoxCollider>();
        box.setSize({2.5f, 3.2f, 10.0f});
        box.setCenter({0, 1.6f, 0});
        return o;
    }
    ChaseCamera& rig(GameObject& body, ChasePreset preset) {
        GameObject& cam = object("Cam");
        auto& c = cam.addComponent<ChaseCamera>();
        c.usePreset(preset);
        c.target = &body;
        return c;
    }
    static Vec3 camPos(const ChaseCamera& c) { return c.gameObject().transform().position(); }
    static bool inside(Vec3 p, const GameObject& box) {
        return box.getComponent<BoxCollider>()->bounds().contains(p);
    }
    // Whether `box` lies on the line from the body's middle to `camera`.
    bool blocked(const GameObject& body, Vec3 camera, const GameObject& box) {
        const Vec3 from = body.transform().position() + Vec3(0, 1.6f, 0);
        for (const RaycastHit& h : world().raycastAll(from, camera - from, glm::length(camera - from)))
            if (&h.collider->gameObject() == &box) return true;
        return false;
    }
    GameObject& wall(Vec3 centre, Vec3 size, bool trigger = false) {
        GameObject& w = object("Wall", centre);
        auto& box = w.addComponent<BoxCollider>();
        box.setSize(size);
        box.setIsTrigger(trigger);
        return w;
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
};

TEST_F(ChaseCameraTest, SitsBehindAndAboveItsBodyLookingOverIt) {
    GameObject& b = bus();
    ChaseCamera& c = rig(b, ChasePreset::DrivingBus);
    frames(2);
    const Vec3 p = camPos(c);
    EXPECT_NEAR(p.z, -c.distanceMetres, 1e-3f) << "its own box is no wall";
    EXPECT_NEAR(p.y, c.heightMetres, 1e-3f);
    const Vec3 view = c.gameObject().transform().forward();
    EXPECT_GT(view.z, 0.9f);
    EXPECT_LT(view.y, 0.0f);
}

TEST_F(ChaseCameraTest, NeverEndsInsideABoxBehindItsBody) {
    struct Case {
        const char* what;
        Vec3 centre, size;
    } cases[] = {
        {"a wall across the road", {0, 5, -7}, {30, 10, 1}},
        {"a building right behind", {0, 10, -9}, {20, 20, 6}},
        {"a low bridge over the camera", {0, 5.5f, -9}, {20, 1, 8}},
        {"a thin wall close to the bus", {0, 5, -5.8f}, {30, 10, 0.3f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject& b = bus(Vec3(0.0f));
        GameObject& w = wall(k.centre, k.size);
        ChaseCamera& c = rig(b, ChasePreset::DrivingBus);
        // Cut in with the wall there, then drive forwards and back past it.
        for (int i = 0; i < 240; ++i) {
            b.transform().setPosition({0, 0, 3.0f * std::sin(i / 40.0f)});
            frames(1);
            const Vec3 p = camPos(c);
            ASSERT_FALSE(inside(p, w)) << "frame " << i << " at " << p.x << " " << p.y << " " << p.z;
            ASSERT_FALSE(blocked(b, p, w)) << "frame " << i << ": the box stands between the bus and the camera";
            ASSERT_GT(p.y, 0.0f);
        }
        engine.destroy(b);
        engine.destroy(w);
        engine.destroy(c.gameObject());
        frames(1);
    }
}

TEST_F(ChaseCameraTest, TriggersAndPassingBodiesDoNotPushItIn) {
    GameObject& b = bus();
    wall({0, 5, -7}, {30, 10, 1}, true);
    GameObject& crate = object("Crate", {0, 3, -6});
    crate.addComponent<BoxCollider>().setSize({6, 6, 2});
    crate.addComponent<Rigidbody>().setUseGravity(false);
    ChaseCamera& c = rig(b, ChasePreset::DrivingBus);
    frames(2);
    EXPECT_NEAR(camPos(c).z, -c.distanceMetres, 1e-3f);
    // Told to mind moving bodies, it comes in front of the crate.
    c.ignoreMovingBodies = false;
    frames(1);
    EXPECT_GT(camPos(c).z, -5.0f);
}

TEST_F(ChaseCameraTest, ComesInAtOnceAndEasesBackOutOnceAWallIsGone) {
    GameObject& b = bus();
    ChaseCamera& c = rig(b, ChasePreset::DrivingBus);
    frames(2);
    GameObject& w = wall({0, 5, -7}, {30, 10, 1});
    frames(1);
    EXPECT_GT(camPos(c).z, -6.5f) << "the first frame with the wall is already in front of it";
    engine.destroy(w);
    frames(2);
    const float afterTwo = camPos(c).z;
    EXPECT_GT(afterTwo, -10.0f) << "no jump back";
    EXPECT_LT(afterTwo, -6.0f) << "but on its way";
    frames(120);
    EXPECT_NEAR(camPos(c).z, -c.distanceMetres, 1e-2f);
}

TEST_F(ChaseCameraTest, GlidesAfterItsBodyAndCutsWhenSwitchedOn) {
    GameObject& b = bus();
    ChaseCamera& c = rig(b, ChasePreset::DrivingBus);
    frames(2);
    // A sharp turn: the camera swings round behind the new heading over several frames.
    b.transform().setEulerAngles({0, 90, 0});
    frames(1);
    EXPECT_LT(camPos(c).x, -0.05f) << "it has begun to swing round";
    EXPECT_GT(camPos(c).x, -2.0f) << "but not jumped";
    frames(9);
    EXPECT_LT(camPos(c).x, -4.0f);
    EXPECT_GT(camPos(c).x, -c.distanceMetres + 1.0f);
    frames(120);
    EXPECT_NEAR(glm::length(camPos(c) - Vec3(-c.distanceMetres, c.heightMetres, 0)), 0, 1e-2f);

    // Off while the body moves, then on: straight behind it on the first frame.
    c.gameObject().setActive(false);
    b.transform().setPosition({50, 0, 0});
    b.transform().setEulerAngles({0, 90, 0});
    frames(3);
    c.gameObject().setActive(true);
    frames(1);
    EXPECT_NEAR(glm::length(camPos(c) - Vec3(50 - c.distanceMetres, c.heightMetres, 0)), 0, 1e-3f);
}

// Bodies move in physics steps (50 a second) and frames come at 60: a camera that smoothed the
// body's own moves would shake it on screen by a step's travel every sixth frame.
TEST_F(ChaseCameraTest, KeepsStepWithABodyDrivingSteadily) {
    GameObject& b = bus({0, 1.6f, 0});
    Rigidbody& rb = b.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    ChaseCamera& c = rig(b, ChasePreset::DrivingBus);
    const auto gap = [&] { return b.transform().position() - camPos(c); };
    for (int i = 0; i < 30; ++i) {
        rb.setVelocity({0, 0, 15});
        frames(1);
    }
    const Vec3 steady = gap();
    for (int i = 0; i < 120; ++i) {
        rb.setVelocity({0, 0, 15});
        frames(1);
        ASSERT_LT(glm::length(gap() - steady), 1e-3f) << "frame " << i;
    }
    EXPECT_GT(b.transform().position().z, 30.0f);
}

TEST_F(ChaseCameraTest, ShoulderRigTurnsWithAHeldPointerOrTheStickButNotAFreeMouse) {
    GameObject& robot = object("Robot");
    robot.addComponent<CapsuleCollider>().setHeight(6);
    robot.transform().setEulerAngles({0, 30, 0});
    ChaseCamera& c = rig(robot, ChasePreset::Robot);
    Input& in = engine.service<Input>();
    PointerLock& lock = engine.service<PointerLock>();
    frames(1);
    EXPECT_NEAR(c.yawDeg(), 30.0f, 1e-3f) << "it starts behind the robot";

    // A free pointer wandering over the screen leaves the view alone.
    in.setPointerPosition({100, 100});
    frames(1);
    in.setPointerPosition({300, 120});
    frames(1);
    EXPECT_NEAR(c.yawDeg(), 30.0f, 1e-3f);

    // Held, the same movement turns it (right and down on screen: right and a little down).
    lock.setLocked(true);
    in.setPointerPosition({400, 140});
    frames(1);
    EXPECT_NEAR(c.yawDeg(), 30.0f + 100 * 0.1f * c.mouseDegreesPerUnit, 1e-3f);
    EXPECT_NEAR(c.orbitPitchDeg(), c.pitchDeg + 20 * 0.1f * c.mouseDegreesPerUnit, 1e-3f);

    // The right stick turns it at a rate while the pointer is free and still.
    lock.setLocked(false);
    frames(1);
    const float before = c.yawDeg();
    in.setAxis("Mouse X", "stick", -1.0f);
    frames(30);
    EXPECT_NEAR(c.yawDeg(), before - c.stickDegreesPerSecond * 0.5f, 1e-2f);
    // Pitch stops at its limits.
    in.setAxis("Mouse X", "stick", 0.0f);
    in.setAxis("Mouse Y", "stick", -1.0f);
    frames(120);
    EXPECT_FLOAT_EQ(c.orbitPitchDeg(), c.pitchMaxDeg);
    // Looking up from a long way back would put the camera under the street: it stays above.
    in.setAxis("Mouse Y", "stick", 1.0f);
    c.distanceMetres = 16.0f;
    frames(120);
    EXPECT_FLOAT_EQ(c.orbitPitchDeg(), c.pitchMinDeg);
    EXPECT_GT(camPos(c).y, c.collisionRadiusMetres - 1e-3f);
}

TEST_F(ChaseCameraTest, DrivingRigSwingsRoundTheBusWithAHeldPointerAndEasesBackBehindOnceItRests) {
    GameObject& b = bus();
    ChaseCamera& c = rig(b, ChasePreset::DrivingBus);
    Input& in = engine.service<Input>();
    PointerLock& lock = engine.service<PointerLock>();
    in.setPointerPosition({640, 360});
    frames(2);
    EXPECT_LT(camPos(c).z, -10.0f) << "behind the bus";

    // A free mouse does not swing it.
    in.movePointer({300, 0});
    frames(1);
    EXPECT_EQ(c.lookYawDeg(), 0.0f);

    // Held: 450 px to the right is 90 degrees, the camera swings to the bus's left side and
    // looks across it to the right (+X), still over it.
    lock.setLocked(true);
    in.movePointer({450, 0});
    frames(1);
    EXPECT_NEAR(c.lookYawDeg(), 90.0f, 1e-3f);
    frames(30);  // the springs catch up; still within the hold
    const Vec3 p = camPos(c);
    EXPECT_LT(p.x, -8.0f) << p.x;
    EXPECT_NEAR(p.z, 0.0f, 2.0f);
    EXPECT_GT(c.gameObject().transform().forward().x, 0.9f);

    // Up and down stop at the rig's limits, and the inverted setting turns the pitch round.
    in.movePointer({0, 1000});
    frames(1);
    EXPECT_FLOAT_EQ(c.lookPitchDeg(), c.lookPitchMaxDeg) << "the mouse pulled down looks down";
    c.invertPitch = true;
    in.movePointer({0, 1000});
    frames(1);
    EXPECT_FLOAT_EQ(c.lookPitchDeg(), c.lookPitchMinDeg);

    // Resting, it holds the look for a moment, then comes back behind.
    frames(static_cast<int>(c.lookHoldSeconds * 60) - 5);
    EXPECT_NEAR(c.lookYawDeg(), 90.0f, 1e-3f);
    frames(300);
    EXPECT_EQ(c.lookYawDeg(), 0.0f);
    EXPECT_EQ(c.lookPitchDeg(), 0.0f);
    frames(30);
    EXPECT_LT(camPos(c).z, -10.0f) << "behind the bus again";
}

TEST_F(ChaseCameraTest, ShoulderRigPitchFollowsTheInvertedSetting) {
    GameObject& robot = object("Robot");
    robot.addComponent<CapsuleCollider>().setHeight(6);
    ChaseCamera& c = rig(robot, ChasePreset::Robot);
    Input& in = engine.service<Input>();
    engine.service<PointerLock>().setLocked(true);
    in.setPointerPosition({640, 360});
    frames(1);
    struct Case {
        bool invert;
        float sign;  // of the pitch change for the mouse moved up
    } cases[] = {{false, -1.0f}, {true, 1.0f}};
    for (const Case& k : cases) {
        c.invertPitch = k.invert;
        const float before = c.orbitPitchDeg();
        in.movePointer({0, -20});
        frames(1);
        EXPECT_NEAR(c.orbitPitchDeg() - before, k.sign * 20 * 0.1f * c.mouseDegreesPerUnit, 1e-3f) << k.invert;
    }
}

TEST_F(ChaseCameraTest, FinishingCameraCirclesItsBodyAtAFixedHeightLookingAtIt) {
    GameObject& b = bus({5, 0, 5});
    b.transform().setEulerAngles({0, 90, 0});
    GameObject& rotateCam = object("RotateCam", Vec3(0.0f), &b);
    rotateCam.setActive(false);
    auto& f = rotateCam.addComponent<FinishingCamera>();
    rotateCam.setActive(true);
    frames(1);
    // It starts behind the body (which faces +X).
    EXPECT_LT(rotateCam.transform().position().x, 5 - f.radiusMetres + 0.5f);
    const float start = f.angleDeg();
    for (int i = 0; i < 120; ++i) {
        frames(1);
        const Vec3 p = rotateCam.transform().position();
        ASSERT_NEAR(p.y, f.heightMetres, 1e-3f);
        ASSERT_NEAR(glm::length(Vec3(p.x - 5, 0, p.z - 5)), f.radiusMetres, 1e-2f);
        const Vec3 toBody = glm::normalize(Vec3(5, f.lookHeightMetres, 5) - p);
        ASSERT_GT(glm::dot(rotateCam.transform().forward(), toBody), 0.9999f);
    }
    EXPECT_NEAR(start - f.angleDeg(), f.degreesPerSecond * 2.0f, 1e-2f);
}

}
}
