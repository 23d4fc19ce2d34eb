#include "platform/physics/RaycastVehicle.h"

#include <cmath>

#include "support/World.h"
#include "platform/core/ContentError.h"

namespace trelm::test {
namespace {

constexpr float kMass = 1000.0f;
constexpr float kRadius = 0.35f;
constexpr float kRest = 0.3f;
constexpr float kStiffness = 40.0f;

class RaycastVehicleTest : public World {
protected:
    // A 1 t box car, 2 x 0.6 x 4 m, riding on four wheels with the box 0.5 m clear of y = 0
    // when unloaded. Front wheels steer, rear wheels drive.
    GameObject& car(Vec3 position = Vec3(0.0f, 0.1f, 0.0f)) {
        GameObject& c = object("Car", position);
        auto& box = c.addComponent<BoxCollider>();
        box.setSize(Vec3(2.0f, 0.6f, 4.0f));
        box.setCenter(Vec3(0.0f, 0.8f, 0.0f));
        c.addComponent<Rigidbody>().setMass(kMass);
        auto& v = c.addComponent<RaycastVehicle>();
        for (float z : {1.4f, -1.4f})
            for (float x : {0.9f, -0.9f}) {
                WheelSettings w;
                w.connectionPoint = Vec3(x, kRadius + kRest, z);
                w.radius = kRadius;
                w.suspensionRestLength = kRest;
                w.suspensionStiffness = kStiffness;
                w.steered = z > 0;
                w.driven = z < 0;
                v.addWheel(w);
            }
        return c;
    }
    static RaycastVehicle& vehicle(GameObject& o) { return o.requireComponent<RaycastVehicle>(); }
    static void drive(RaycastVehicle& v, float newtons) {
        for (int i = 0; i < v.wheelCount(); ++i)
            if (v.wheel(i).driven) v.setEngineForce(i, newtons);
    }
    static void steer(RaycastVehicle& v, float degrees) {
        for (int i = 0; i < v.wheelCount(); ++i)
            if (v.wheel(i).steered) v.setSteering(i, degrees);
    }
    static void brake(RaycastVehicle& v, float newtons) {
        for (int i = 0; i < v.wheelCount(); ++i) v.setBrake(i, newtons);
    }
    static float heading(const GameObject& o) {
        const Vec3 f = o.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST_F(RaycastVehicleTest, SpringsHoldTheBodyUpOnItsWheels) {
    // A city-sized box is where a careless ray test loses centimetres.
    groundBox(0.0f, Vec3(2000.0f, 2.0f, 2000.0f));
    GameObject& c = car();
    RaycastVehicle& v = vehicle(c);
    steps(150);
    ASSERT_EQ(v.wheelsOnGround(), 4);
    // Each wheel carries a quarter of the weight, so it sinks g / (4 k).
    const float sag = 9.81f / (4.0f * kStiffness);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const WheelContact w = v.contact(i);
        EXPECT_NEAR(w.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(w.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(w.suspensionLength, kRest - sag, 0.01f);
        EXPECT_NEAR(w.suspensionForceN, kMass * 9.81f / 4.0f, kMass * 0.3f);
        EXPECT_NEAR(v.wheelPosition(i).y, kRadius, 0.01f);
        EXPECT_LT(w.skid, 0.01f);
    }
    // The body rides its sag lower than unloaded, box clear of the ground, not tipped.
    EXPECT_NEAR(c.transform().position().y, -sag, 0.01f);
    EXPECT_NEAR(c.transform().up().y, 1.0f, 1e-4f);
    EXPECT_LT(glm::length(body(c).velocity()), 0.01f);
}

TEST_F(RaycastVehicleTest, OnASlopeTheWheelsMeetItsSurfaceAndTheBrakesHold) {
    GameObject& ramp = object("Ramp", Vec3(0.0f, -1.0f, 0.0f));
    ramp.transform().setEulerAngles(Vec3(-10.0f, 0.0f, 0.0f));  // rises towards +Z
    ramp.addComponent<BoxCollider>().setSize(Vec3(20.0f, 2.0f, 40.0f));
    const Vec3 up = ramp.transform().up();
    const Vec3 onTop = ramp.transform().position() + up;
    GameObject& c = car(Vec3(0.0f, 0.4f, 0.0f));
    c.transform().setEulerAngles(Vec3(-10.0f, 0.0f, 0.0f));
    brake(vehicle(c), 3000.0f);
    steps(150);
    RaycastVehicle& v = vehicle(c);
    ASSERT_EQ(v.wheelsOnGround(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(glm::dot(v.contact(i).normal, up), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(v.contact(i).point - onTop, up), 0.0f, 1e-3f);
    }
    EXPECT_LT(glm::length(body(c).velocity()), 0.05f);
}

TEST_F(RaycastVehicleTest, WheelsStandOnMeshGroundToo) {
    groundMesh(0.5f);
    GameObject& c = car(Vec3(0.0f, 0.6f, 0.0f));
    steps(150);
    ASSERT_EQ(vehicle(c).wheelsOnGround(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(vehicle(c).wheelPosition(i).y, 0.5f + kRadius, 2e-3f) << i;
}

TEST_F(RaycastVehicleTest, TheWheelsFollowTheBodyWhereverItsCentreOfMassIs) {
    groundBox();
    GameObject& plain = car(Vec3(-5.0f, 0.1f, 0.0f));
    GameObject& low = car(Vec3(5.0f, 0.1f, 0.0f));
    body(low).setCenterOfMass(Vec3(0.0f, 0.3f, -0.5f));
    steps(150);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vec3 a = plain.transform().inverseTransformPoint(vehicle(plain).wheelPosition(i));
        const Vec3 b = low.transform().inverseTransformPoint(vehicle(low).wheelPosition(i));
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
        EXPECT_NEAR(a.x, vehicle(low).wheel(i).connectionPoint.x, 1e-3f);
    }
}

TEST_F(RaycastVehicleTest, EngineForcePushesAlongTheBodysForwardAxis) {
    // Forwards and backwards in one world, side by side.
    groundBox(0.0f, Vec3(200.0f, 2.0f, 200.0f));
    GameObject& ahead = car(Vec3(-4.0f, 0.1f, 0.0f));
    GameObject& back = car(Vec3(4.0f, 0.1f, 0.0f));
    steps(50);
    drive(vehicle(ahead), 1500.0f);
    drive(vehicle(back), -1500.0f);
    steps(100);
    const Vec3 va = body(ahead).velocity();
    const Vec3 vb = body(back).velocity();
    // 3000 N on a tonne for two seconds: about 6 m/s, a little less for the wheels' rolling.
    EXPECT_NEAR(va.z, 6.0f, 0.8f);
    EXPECT_NEAR(vb.z, -6.0f, 0.8f);
    EXPECT_NEAR(va.x, 0.0f, 0.05f);
    EXPECT_NEAR(vehicle(ahead).forwardSpeed(), va.z, 0.01f);
    EXPECT_NEAR(vehicle(back).forwardSpeed(), vb.z, 0.01f);
    EXPECT_GT(ahead.transform().position().z, 4.0f);
    EXPECT_LT(back.transform().position().z, -4.0f);
}

TEST_F(RaycastVehicleTest, PositiveSteeringTurnsRightAndNegativeLeft) {
    groundBox(0.0f, Vec3(200.0f, 2.0f, 200.0f));
    GameObject& right = car(Vec3(-20.0f, 0.1f, 0.0f));
    GameObject& left = car(Vec3(20.0f, 0.1f, 0.0f));
    steps(50);
    for (GameObject* c : {&right, &left}) drive(vehicle(*c), 1200.0f);
    steer(vehicle(right), 20.0f);
    steer(vehicle(left), -20.0f);
    steps(150);
    EXPECT_GT(heading(right), 20.0f);
    EXPECT_LT(heading(left), -20.0f);
    EXPECT_GT(right.transform().position().x, -20.0f);
    EXPECT_LT(left.transform().position().x, 20.0f);
}

TEST_F(RaycastVehicleTest, BrakesStopTheCarAtTheirForce) {
    groundBox(0.0f, Vec3(400.0f, 2.0f, 400.0f));
    GameObject& c = car();
    RaycastVehicle& v = vehicle(c);
    body(c).setVelocity(Vec3(0.0f, 0.0f, 15.0f));
    steps(25);
    const float v0 = v.forwardSpeed();
    const float z0 = c.transform().position().z;
    ASSERT_GT(v0, 13.0f);
    // 1500 N on each of four wheels: 6 m/s² on a tonne.
    brake(v, 1500.0f);
    int n = 0;
    while (v.forwardSpeed() > 0.01f && n < 500) {
        steps(1);
        ++n;
    }
    const float seconds = static_cast<float>(n) * static_cast<float>(kStep);
    EXPECT_NEAR(seconds, v0 / 6.0f, 0.3f);
    EXPECT_NEAR(c.transform().position().z - z0, v0 * v0 / 12.0f, 2.0f);
    // And it stays put while the brake holds.
    steps(100);
    EXPECT_LT(glm::length(body(c).velocity()), 0.05f);
}

TEST_F(RaycastVehicleTest, WheelsSpinWithTheRoadAndTurnWithTheSteering) {
    groundBox(0.0f, Vec3(200.0f, 2.0f, 200.0f));
    GameObject& c = car();
    RaycastVehicle& v = vehicle(c);
    steps(50);
    body(c).setVelocity(Vec3(0.0f, 0.0f, 2.0f));
    steps(1);
    const float before = v.wheelSpin(2);
    steps(5);
    // Rolling 2 m/s for 0.1 s on a 0.35 m wheel turns it by 0.2 / 0.35 radians.
    EXPECT_NEAR(v.wheelSpin(2) - before, 0.2f / kRadius, 0.05f);
    // A forward roll tips the top of the wheel forwards: its up axis leans towards +Z.
    EXPECT_GT((v.wheelRotation(2) * Vec3(0, 1, 0)).z, 0.1f);

    body(c).setVelocity(Vec3(0.0f));
    steer(v, 30.0f);
    steps(1);
    // The front wheels' axle turns with the steering; the rear ones' stays across the body.
    const Vec3 frontForward = v.wheelRotation(0) * Vec3(0, 0, 1);
    const Vec3 rearAxle = v.wheelRotation(2) * Vec3(1, 0, 0);
    EXPECT_NEAR(glm::degrees(std::atan2(frontForward.x, frontForward.z)), 30.0f, 1.0f);
    EXPECT_NEAR(rearAxle.z, 0.0f, 1e-3f);
    EXPECT_NEAR(v.steering(0), 30.0f, 1e-4f);
}

TEST_F(RaycastVehicleTest, RaysIgnoreTriggersAndTheCarsOwnColliders) {
    groundBox();
    GameObject& c = car();
    // A trigger volume the wheels stand in, and a trigger on the car reaching under it.
    triggerBox("Zone", Vec3(0.0f, 0.3f, 0.0f), Vec3(10.0f, 0.6f, 10.0f));
    GameObject& sensor = object("Sensor", Vec3(0.0f, 0.0f, 0.0f), &c);
    auto& s = sensor.addComponent<BoxCollider>();
    s.setSize(Vec3(3.0f, 0.4f, 5.0f));
    s.setIsTrigger(true);
    steps(150);
    ASSERT_EQ(vehicle(c).wheelsOnGround(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(vehicle(c).contact(i).point.y, 0.0f, 1e-3f) << i;
}

TEST_F(RaycastVehicleTest, WithoutGroundTheWheelsHangAndTheCarFalls) {
    GameObject& c = car(Vec3(0.0f, 10.0f, 0.0f));
    steps(10);
    RaycastVehicle& v = vehicle(c);
    EXPECT_EQ(v.wheelsOnGround(), 0);
    EXPECT_LT(body(c).velocity().y, -1.0f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(v.contact(i).suspensionLength, kRest, 1e-4f);
}

TEST_F(RaycastVehicleTest, SwitchingPartsOffAndOnKeepsTheCarWhole) {
    groundBox();
    GameObject& c = car();
    steps(100);
    // The body leaves and comes back as a new Bullet body; the wheels must find it again.
    body(c).setEnabled(false);
    steps(5);
    EXPECT_EQ(vehicle(c).wheelsOnGround(), 0);
    body(c).setEnabled(true);
    steps(100);
    EXPECT_EQ(vehicle(c).wheelsOnGround(), 4);
    EXPECT_NEAR(c.transform().position().y, -0.06f, 0.02f);

    // Without the wheels the body drops onto its box.
    vehicle(c).setEnabled(false);
    steps(100);
    EXPECT_NEAR(c.transform().position().y, -0.5f, 0.03f);
    vehicle(c).setEnabled(true);
    steps(150);
    EXPECT_NEAR(c.transform().position().y, -0.06f, 0.02f);

    // Kinematic: the wheels idle and the body stays where it is put.
    body(c).setIsKinematic(true);
    steps(20);
    EXPECT_EQ(vehicle(c).wheelsOnGround(), 0);

    engine.destroy(c);
    steps(5);
    EXPECT_EQ(world().bodyCount(), 0u);
}

TEST_F(RaycastVehicleTest, AParkedCarSleepsAndAnInputWakesIt) {
    groundBox();
    GameObject& c = car();
    body(c).setSleepThreshold(0.02f);
    steps(400);
    ASSERT_TRUE(body(c).isSleeping());
    const float y = c.transform().position().y;
    steps(100);
    // Asleep it gathers no push from its springs: waking it does not make it jump.
    drive(vehicle(c), 1000.0f);
    steps(2);
    EXPECT_FALSE(body(c).isSleeping());
    EXPECT_NEAR(c.transform().position().y, y, 0.01f);
    steps(50);
    EXPECT_GT(vehicle(c).forwardSpeed(), 1.0f);
}

TEST_F(RaycastVehicleTest, BadWheelsAndBadNumbersAreRefused) {
    GameObject& c = car();
    RaycastVehicle& v = vehicle(c);
    EXPECT_THROW(v.setEngineForce(4, 100.0f), ContentError);
    EXPECT_THROW(v.setSteering(-1, 10.0f), ContentError);
    EXPECT_THROW((void)v.contact(7), ContentError);
    EXPECT_THROW((void)v.wheel(4), ContentError);
    try {
        v.setBrake(9, 1.0f);
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("wheel 9 of 'Car'"), std::string::npos) << e.what();
    }
    v.setEngineForce(0, std::nanf(""));
    v.setBrake(0, -50.0f);
    v.setSteering(0, 400.0f);
    EXPECT_EQ(v.engineForce(0), 0.0f);
    EXPECT_EQ(v.brake(0), 0.0f);
    EXPECT_NEAR(v.steering(0), 89.0f, 1e-3f);
    groundBox();
    steps(20);
    EXPECT_TRUE(std::isfinite(c.transform().position().y));
}

TEST_F(RaycastVehicleTest, BeforeTheFirstStepWheelsSitAtRest) {
    GameObject& c = car(Vec3(3.0f, 1.0f, 2.0f));
    c.transform().setEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
    RaycastVehicle& v = vehicle(c);
    // Wheel 0 is front right: +X of the body, which faces +X of the world after the turn.
    const Vec3 p = v.wheelPosition(0);
    EXPECT_NEAR(p.x, 3.0f + 1.4f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f + kRadius, 1e-4f);
    EXPECT_NEAR(p.z, 2.0f - 0.9f, 1e-4f);
    EXPECT_EQ(v.wheelsOnGround(), 0);
}

}
}

namespace trelm::test {
namespace {

// Traffic and enemy cars are clones of templates: the copy must stand on its own wheels.
TEST_F(RaycastVehicleTest, AClonedCarKeepsItsWheelsAndStandsOnThem) {
    groundBox(0.0f, Vec3(200.0f, 2.0f, 200.0f));
    GameObject& original = car();
    drive(vehicle(original), 500.0f);
    GameObject& copy = engine.instantiate(original, Vec3(10.0f, 0.1f, 0.0f), Quat(1, 0, 0, 0));
    RaycastVehicle& v = vehicle(copy);
    ASSERT_EQ(v.wheelCount(), 4);
    EXPECT_FLOAT_EQ(v.wheel(0).radius, kRadius);
    EXPECT_FLOAT_EQ(v.engineForce(2), 500.0f);
    drive(vehicle(original), 0.0f);
    drive(v, 0.0f);
    steps(100);
    EXPECT_EQ(v.wheelsOnGround(), 4);
    EXPECT_NEAR(copy.transform().position().y, original.transform().position().y, 0.01f);
}

}
}
