/*
 * Rides a complete motorbike through the physics world and compares what Motorbike reports with
 * what the body and wheels really do. makeBike assembles the parts, the fixture lays flat ground
 * and lets the springs settle, and each riding test then sets inputs, runs steps and reads the
 * result. Inputs and settings take effect only as steps run, so readings come after them. The
 * front wheel is added first, which makes it wheel 0 and the rear wheel 1.
 */
#include "platform/packages/motorbike/Motorbike.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/packages/motorbike/MotorbikeMath.h"
#include "support/World.h"
#include "platform/physics/RaycastVehicle.h"

namespace trelm::test {
namespace {

constexpr float kWheelRadius = 0.32f;
constexpr float kCentreHeight = 0.65f;  // the bike's origin, its centre of mass, over the road

// A bike of 1.4 m between the axles on 0.32 m wheels; its chassis box rides 0.35 m clear of
// the road, and its origin sits at its centre of mass.
GameObject& makeBike(Engine& engine, Vec3 at) {
    GameObject& bike = engine.createObject("Bike");
    bike.transform().setPosition(at + Vec3(0, kCentreHeight, 0));
    bike.addComponent<BoxCollider>().setSize({0.35f, 0.6f, 1.5f});
    bike.addComponent<Rigidbody>();
    auto& v = bike.addComponent<RaycastVehicle>();
    // The order fixes the wheel indices the tests rely on. z > 0 makes the front wheel steered and
    // the rear one driven, and each hangs 0.32 - 0.65 = -0.33 m from the origin.
    for (float z : {0.7f, -0.7f}) v.addWheel(motorbike::hungWheel({0, kWheelRadius - kCentreHeight, z}, kWheelRadius, z > 0));
    // With the axes on, they would overwrite the throttle and steering that the tests set from
    // code.
    bike.addComponent<Motorbike>().useAxes = false;
    return bike;
}

class MotorbikeTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        groundBox(0.0f, Vec3(1000.0f, 2.0f, 1000.0f));
    }
    // Returns a bike already at rest, so that the drop onto its springs does not count in a later
    // measurement of lean or speed.
    GameObject& bike() {
        GameObject& b = makeBike(engine, Vec3(0.0f));
        steps(100);  // settle on the springs
        return b;
    }
    static Motorbike& rider(GameObject& o) { return o.requireComponent<Motorbike>(); }
    // Degrees from +Z, positive to the right. It wraps at 180, so a difference of two headings is
    // good only while neither has crossed that line.
    static float heading(const GameObject& o) {
        const Vec3 f = o.transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    // Runs `seconds` of steps and returns the largest lean either way seen meanwhile.
    float ride(GameObject& o, float seconds) {
        float most = 0;
        // Steps run singly so that a brief wobble is seen, not just the final lean. Rounding keeps
        // a step that a quotient just under a whole number would lose.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i) {
            steps(1);
            most = glm::max(most, std::abs(rider(o).lean()));
        }
        return most;
    }
};

TEST_F(MotorbikeTest, StandsUprightOnBothWheelsAtRest) {
    GameObject& b = bike();
    const RaycastVehicle& v = b.requireComponent<RaycastVehicle>();
    EXPECT_EQ(v.wheelsOnGround(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(v.wheelPosition(i).y, kWheelRadius, 0.01f) << i;
    // makeBike never sets a mass, so this shows that Motorbike gives the body its own massKg.
    EXPECT_NEAR(body(b).mass(), rider(b).massKg, 1e-3f);
    EXPECT_LT(ride(b, 3), 0.5f);
    EXPECT_LT(rider(b).currentSpeed(), 0.05f);
    EXPECT_NEAR(b.transform().position().y, kCentreHeight, 0.02f);
}

TEST_F(MotorbikeTest, RidesStraightAndUprightAndReportsItsSpeedInKmh) {
    GameObject& b = bike();
    Motorbike& m = rider(b);
    m.setThrottle(1);
    // The peak over the whole ride is kept, so a swing that had died down by the end would still
    // fail.
    const float mostLean = ride(b, 8);
    EXPECT_LT(mostLean, 1.0f);
    EXPECT_GT(m.forwardSpeed(), 60.0f);
    EXPECT_LT(m.forwardSpeed(), m.topSpeedKmh);
    EXPECT_NEAR(heading(b), 0, 0.5f);
    EXPECT_NEAR(b.transform().position().x, 0, 0.3f);
    // The reading is the body's own speed, in km/h.
    EXPECT_NEAR(m.currentSpeed(), glm::length(body(b).velocity()) * 3.6f, 1e-3f);
    // One is the length of the velocity and the other its part along the bike; they agree only
    // when it neither slides sideways nor bounces.
    EXPECT_NEAR(m.currentSpeed(), m.forwardSpeed(), 0.5f);

    // Pulling back brakes to a stop, then backs off slowly.
    m.setThrottle(-1);
    // Six seconds have to cover both braking from over 60 km/h and getting under way backwards.
    ride(b, 6);
    EXPECT_LT(m.forwardSpeed(), -2.0f);
    EXPECT_GT(m.forwardSpeed(), -m.reverseTopSpeedKmh - 0.5f);
    EXPECT_LT(std::abs(m.lean()), 1.0f);
}

TEST_F(MotorbikeTest, LeansIntoItsTurnsBalancedAndStandsUpAgainAfter) {
    // Both directions run the same checks; multiplying by side below turns a left turn's negative
    // readings positive, so one set of bounds serves both.
    for (float steer : {0.4f, -0.4f}) {
        SCOPED_TRACE(steer);
        GameObject& b = bike();
        Motorbike& m = rider(b);
        m.setThrottle(0.5f);
        ride(b, 3);
        const float speed = m.forwardSpeed();
        // The balanced lean shrinks towards zero with speed, so a bike too slow here would make
        // the lean checks below meaningless.
        ASSERT_GT(speed, 20.0f);
        m.setThrottle(0.15f);
        m.setSteer(steer);
        const float startHeading = heading(b);
        ride(b, 3);
        // Turning the way it steers, leaning the same way, near the lean that balances the turn.
        const float turned = heading(b) - startHeading;
        const float side = steer > 0 ? 1.0f : -1.0f;
        EXPECT_GT(turned * side, 20.0f);
        EXPECT_GT(m.lean() * side, 8.0f);
        EXPECT_NEAR(m.lean(), m.balancedLean(), 3.0f);
        const float yawRate = glm::degrees(body(b).angularVelocity().y);
        // Works the balance out again from the body's measured motion. At 30 km/h and 40 deg/s,
        // for instance, 8.33 * 0.698 / 9.81 is 0.593, a lean of about 30.7 degrees.
        EXPECT_NEAR(m.balancedLean(), glm::degrees(std::atan(m.forwardSpeed() / 3.6f * glm::radians(yawRate) / 9.81f)), 1.0f);
        EXPECT_EQ(b.requireComponent<RaycastVehicle>().wheelsOnGround(), 2);

        m.setSteer(0);
        ride(b, 3);
        EXPECT_LT(std::abs(m.lean()), 1.0f);
        // The next pass builds its bike on the same spot, so this one is removed and a step run
        // first.
        engine.destroy(b);
        steps(1);
    }
}

TEST_F(MotorbikeTest, TheCentreOfMassShiftReachesTheBodyEveryStep) {
    GameObject& b = bike();
    Motorbike& m = rider(b);
    Rigidbody& rb = body(b);
    // The repeated shift catches one that is added up rather than set: the second step would then
    // read 2 instead of 1. The zeros check that it can be taken back.
    const Vec3 shifts[] = {{1, 0, 0}, {1, 0, 0}, {0, 0, 0}, {-0.5f, 0.1f, 0.2f}, {0, 0, 0}};
    for (const Vec3& s : shifts) {
        m.shiftCenter = s;
        steps(1);
        EXPECT_EQ(rb.centerOfMass(), s);
    }
    // Whatever else moves the centre, the next step puts the setting back.
    m.shiftCenter = Vec3(0.3f, 0, 0);
    steps(1);
    // This changes the body without touching shiftCenter, so writing the centre only when the
    // setting changes would fail here.
    rb.resetCenterOfMass();
    steps(1);
    EXPECT_EQ(rb.centerOfMass(), Vec3(0.3f, 0, 0));
}

TEST_F(MotorbikeTest, AStandingBikeWithItsCentreShiftedLeansOntoThatSideAndRisesWhenItIsBack) {
    GameObject& b = bike();
    Motorbike& m = rider(b);
    m.shiftCenter = Vec3(1, 0, 0);
    ride(b, 4);
    const float leaning = m.lean();
    EXPECT_GT(leaning, 5.0f);
    // The upper bound tells a leaning bike from one that has fallen over.
    EXPECT_LT(leaning, 40.0f);
    EXPECT_EQ(b.requireComponent<RaycastVehicle>().wheelsOnGround(), 2);
    EXPECT_LT(m.currentSpeed(), 0.5f);
    ride(b, 1);
    EXPECT_NEAR(m.lean(), leaning, 0.5f);  // it rests there
    m.shiftCenter = Vec3(0.0f);
    ride(b, 3);
    EXPECT_LT(std::abs(m.lean()), 1.0f);
}

TEST_F(MotorbikeTest, ThePlayerRidesWithTheNamedAxes) {
    GameObject& b = bike();
    Motorbike& m = rider(b);
    m.useAxes = true;
    Input& in = engine.service<Input>();
    in.setAxis("Vertical", "test", 1);
    in.setAxis("Horizontal", "test", 1);
    ride(b, 1);
    EXPECT_GT(m.forwardSpeed(), 5.0f);
    EXPECT_GT(m.steerDeg(), 5.0f);
    EXPECT_FLOAT_EQ(m.throttle(), 1);
    // Code's inputs are taken over by the axes while useAxes is on.
    m.setThrottle(-1);
    // The -1 set from code must be gone after these few steps, with the axis value of 1 back in
    // its place.
    ride(b, 0.1f);
    EXPECT_FLOAT_EQ(m.throttle(), 1);
}

TEST_F(MotorbikeTest, WheelObjectsFollowTheirWheels) {
    GameObject& b = makeBike(engine, Vec3(0.0f));
    Motorbike& m = rider(b);
    GameObject& front = object("Front", Vec3(0, kWheelRadius, 0.7f), &b);
    GameObject& rear = object("Rear", Vec3(0, kWheelRadius, -0.7f), &b);
    m.frontWheelObject = &front;
    m.rearWheelObject = &rear;
    steps(100);
    m.setThrottle(1);
    m.setSteer(0.5f);
    ride(b, 1);
    const RaycastVehicle& v = b.requireComponent<RaycastVehicle>();
    // Compared in world space, so the wheel object must follow the suspension and the bike's
    // motion together, not just keep its place on the chassis.
    EXPECT_NEAR(glm::length(front.transform().position() - v.wheelPosition(0)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(rear.transform().position() - v.wheelPosition(1)), 0, 1e-4f);
    // The front one shows the steering; the rear one only the bike's heading.
    const float frontTurn = glm::degrees(glm::angle(glm::inverse(b.transform().rotation()) * front.transform().rotation()));
    EXPECT_GT(frontTurn, 1.0f);
}

TEST_F(MotorbikeTest, ABikeWithOneWheelIsAContentError) {
    GameObject& b = engine.createObject("Unicycle");
    b.addComponent<BoxCollider>().setSize({0.35f, 0.6f, 1.5f});
    b.addComponent<Rigidbody>();
    // The only wheel takes index 0, so it is the rear one, wheel 1, that the log has to name.
    b.addComponent<RaycastVehicle>().addWheel(motorbike::hungWheel({0, -0.33f, 0.7f}, kWheelRadius, true));
    b.addComponent<Motorbike>().useAxes = false;
    steps(2);
    // At least one message is asked for, so repeating it on the second step is allowed.
    EXPECT_GE(engine.log().count("wheel 1"), 1u);
}

}
}
