/*
 * Flies an Aircraft on an eight-tonne box through a simulated world and compares its height,
 * heading, bank, pitch and speed with its own tuning fields. Turn and Throttle act for the moment
 * they are called, so tests that need them held put them in a Pilot, which repeats them in each
 * frame's update; setStick is called once and stays until it is set again. Time moves either in
 * whole frames through run or in fixed steps, of which there are fifty to the second. Sampling at
 * every step is kept for tests where a passing dip would matter, such as cruising and hitting a
 * floor.
 */
#include "platform/packages/flight/Aircraft.h"

#include <cmath>
#include <functional>

#include "support/World.h"

namespace trelm::test {
namespace {

// Stands in for a controller: runs its code in the frame's per-frame pass, as one would.
struct Pilot : Script<Pilot> {
    static constexpr const char* kTypeName = "Pilot";
    void update() override {
        // Calling an empty std::function throws, so the check lets a bus without orders fly on by
        // itself. Tests set fly back to nullptr to let go of the controls halfway.
        if (fly) fly();
    }
    std::function<void()> fly;
};

// Tests keep only the GameObject that bus returns and fetch its Aircraft or Pilot again through
// craft and pilot, which rely on both having been added there.
class AircraftTest : public World {
protected:
    static constexpr float kClearance = 1.5f;  // half the bus's height: its origin over a floor it sits on

    // A flying bus: a 2.5 x 3 x 10 m box of 8 t, heading along +Z.
    GameObject& bus(Vec3 position, const std::string& name = "FlyBus") {
        GameObject& o = object(name, position);
        o.addComponent<BoxCollider>().setSize(Vec3(2.5f, 3.0f, 10.0f));
        o.addComponent<Rigidbody>().setMass(8000.0f);
        o.addComponent<Aircraft>();
        o.addComponent<Pilot>();
        return o;
    }
    static Aircraft& craft(GameObject& o) { return o.requireComponent<Aircraft>(); }
    static Pilot& pilot(GameObject& o) { return o.requireComponent<Pilot>(); }
    void run(float seconds, double frame = kStep) {
        // The frame count is rounded because the division can land just under a whole number, and
        // cutting it off would lose a frame. A length that does not divide evenly is only
        // approximated: 0.1 s at 1/144 s is 14.4 frames, so 14 are run.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / frame)); i < n; ++i) engine.runFrame(frame);
    }
    // The angle between two directions seen from above, in degrees from 0 to 180 and without a
    // side. Height is dropped first, so neither vector may be vertical or zero: normalizing it
    // would divide by zero.
    static float flatAngle(Vec3 a, Vec3 b) {
        const float d = glm::dot(glm::normalize(Vec3(a.x, 0, a.z)), glm::normalize(Vec3(b.x, 0, b.z)));
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
        return glm::degrees(std::acos(glm::clamp(d, -1.0f, 1.0f)));
    }
    void SetUp() override {
        World::SetUp();
        groundBox(0.0f, Vec3(4000, 2, 4000));
    }
};

// The parameter goes into directVelocity, so both ways of moving the body must meet the same
// limits.
class CruiseTest : public AircraftTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CruiseTest, HoldsItsHeightAndCourseAtCruiseSpeed) {
    GameObject& o = bus(Vec3(0, 50, 0));
    Aircraft& a = craft(o);
    a.directVelocity = GetParam();
    float lowest = 50, highest = 50;
    // 500 steps are ten seconds, hence minSpeed * 10 for the distance below. Height is sampled at
    // each step because a dip that recovers would not show at the end.
    for (int i = 0; i < 500; ++i) {
        steps(1);
        lowest = std::min(lowest, o.transform().position().y);
        highest = std::max(highest, o.transform().position().y);
    }
    EXPECT_GT(lowest, 49.5f) << "it does not fall out of the sky";
    EXPECT_LT(highest, 50.5f);
    EXPECT_NEAR(o.transform().position().z, a.minSpeed * 10.0f, 2.0f);
    EXPECT_NEAR(o.transform().position().x, 0.0f, 0.01f);
    EXPECT_NEAR(a.heading(), 0.0f, 1e-3f);

    // Too slow for its wings, it sinks.
    GameObject& slow = bus(Vec3(100, 50, 0), "Slow");
    // Lowering the bottom of the speed range lets the throttle bring the cruise below what holds
    // the bus up. At the default minSpeed the first bus has just shown that it keeps its height.
    craft(slow).minSpeed = 4.0f;
    pilot(slow).fly = [&] { craft(slow).Throttle(-1); };
    run(3.0f);
    EXPECT_LT(slow.transform().position().y, 45.0f);
}

INSTANTIATE_TEST_SUITE_P(Modes, CruiseTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "DirectVelocity" : "Forces"; });

TEST_F(AircraftTest, StickBanksIntoATurnThePathFollows) {
    GameObject& o = bus(Vec3(0, 80, 0));
    Aircraft& a = craft(o);
    // Only the sideways axis is moved, and it is set once: the bank has to build up and hold
    // without further calls.
    a.setStick(Vec2(1, 0));
    run(4.0f);
    EXPECT_NEAR(a.bank(), a.maxBank, 1.0f);
    EXPECT_LT(o.transform().right().y, -0.5f) << "right wing down";
    // The right vector is of unit length, so a y below -0.5 means the wing points more than 30
    // degrees under the horizon.
    EXPECT_GT(a.heading(), 25.0f) << "banked right, it turns right";
    // A body that merely rotated would slide on along its old course, so the velocity is compared
    // with the nose as well as the heading with its start.
    EXPECT_LT(flatAngle(body(o).velocity(), o.transform().forward()), 8.0f) << "the path swings with the nose";
    EXPECT_GT(o.transform().position().y, 74.0f) << "a steep bank costs only a little height";

    // Level again: the bank comes off and the heading stays.
    a.setStick(Vec2(0.0f));
    run(4.0f);
    EXPECT_NEAR(a.bank(), 0.0f, 0.5f);
    // Read only once the bank is gone, since the bus goes on turning for as long as it leans.
    const float heading = a.heading();
    run(1.0f);
    EXPECT_NEAR(a.heading(), heading, 0.3f);

    a.setStick(Vec2(-1, 0));
    run(3.0f);
    EXPECT_LT(a.heading(), heading - 15.0f) << "banked left, it turns left";
}

TEST_F(AircraftTest, InSimpleControlTheBankFollowsTheTurnInputsInstead) {
    GameObject& o = bus(Vec3(0, 80, 0));
    Aircraft& a = craft(o);
    a.simpleControl = true;
    a.setStick(Vec2(1, 0));
    run(2.0f);
    EXPECT_NEAR(a.bank(), 0.0f, 1e-3f);
    EXPECT_NEAR(a.heading(), 0.0f, 1e-3f) << "the stick alone does not turn it";

    pilot(o).fly = [&] { a.Turn(0.5f); };
    run(2.0f);
    EXPECT_NEAR(a.bank(), 0.5f * a.maxBank, 1.0f) << "it leans into the turn";
    // Half a turn input for two seconds comes to one full second of yawSpeed, while the lean is
    // half of maxBank.
    EXPECT_NEAR(a.heading(), 0.5f * a.yawSpeed * 2.0f, 1.0f);
    pilot(o).fly = nullptr;
    run(4.0f);
    EXPECT_NEAR(a.bank(), 0.0f, 0.5f) << "and levels when the turn stops";
}

TEST_F(AircraftTest, StickBackClimbsAndTradesSpeedForHeight) {
    GameObject& o = bus(Vec3(0, 40, 0));
    Aircraft& a = craft(o);
    pilot(o).fly = [&] { a.Throttle(1); };
    a.setStick(Vec2(0, 1));
    run(4.0f);
    EXPECT_NEAR(a.pitch(), a.maxPitch, 1.0f);
    // A forward y of 0.3 is a nose about 17 degrees above the horizon.
    EXPECT_GT(o.transform().forward().y, 0.3f);
    EXPECT_GT(o.transform().position().y, 60.0f);
    EXPECT_LT(glm::dot(body(o).velocity(), o.transform().forward()), a.targetSpeed() - 1.0f) << "climbing slows it";

    // The stick goes from fully back to fully forward, so within two seconds the nose must pass
    // through level and the climb must turn into a descent. Only the signs are checked.
    a.setStick(Vec2(0, -1));
    run(2.0f);
    EXPECT_LT(a.pitch(), 0.0f);
    EXPECT_LT(body(o).velocity().y, 0.0f) << "stick forward dives";
}

TEST_F(AircraftTest, TurnInputsOfOneFrameAddUpAndOppositeOnesCancel) {
    GameObject& once = bus(Vec3(0, 60, 0), "Once");
    GameObject& twice = bus(Vec3(50, 60, 0), "Twice");
    GameObject& opposite = bus(Vec3(100, 60, 0), "Opposite");
    // The three buses fly 50 m apart in the same world, so they go through identical frames and
    // can be compared with each other directly.
    for (GameObject* o : {&once, &twice, &opposite}) craft(*o).simpleControl = true;
    pilot(once).fly = [&] { craft(once).Turn(0.6f); };
    pilot(twice).fly = [&] {
        craft(twice).Turn(0.3f);
        craft(twice).Turn(0.3f);
    };
    pilot(opposite).fly = [&] {
        craft(opposite).Turn(0.6f);
        craft(opposite).Turn(-0.6f);
    };
    // After a single frame the turn is still waiting to be applied, which lets the sum be read
    // before it becomes heading. With a yawSpeed of 45 and a 0.02 s frame, Turn(0.6) would leave
    // 0.54 degrees.
    engine.runFrame(kStep);
    EXPECT_FLOAT_EQ(craft(twice).pendingTurn(), craft(once).pendingTurn());
    EXPECT_FLOAT_EQ(craft(once).pendingTurn(), 0.6f * craft(once).yawSpeed * static_cast<float>(kStep));
    EXPECT_FLOAT_EQ(craft(opposite).pendingTurn(), 0.0f);
    run(2.0f);
    EXPECT_NEAR(craft(twice).heading(), craft(once).heading(), 1e-3f);
    EXPECT_NEAR(craft(once).heading(), 0.6f * craft(once).yawSpeed * 2.0f, 1.0f);
    EXPECT_NEAR(craft(opposite).heading(), 0.0f, 1e-4f);
    EXPECT_NEAR(craft(opposite).bank(), 0.0f, 1e-4f) << "cancelled turns do not lean it either";
}

TEST_F(AircraftTest, TurningDependsOnTimeNotOnTheFrameRate) {
    // Each call adds a turn in proportion to its frame's length, so 30 frames of 1/30 s and 144 of
    // 1/144 s must both come to yawSpeed degrees.
    for (double frame : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0}) {
        GameObject& o = bus(Vec3(0, 60, 0));
        craft(o).simpleControl = true;
        pilot(o).fly = [&] { craft(o).Turn(1.0f); };
        run(1.0f, frame);
        pilot(o).fly = nullptr;
        // The extra tenth of a second without input gives a turn still pending from the last frame
        // time to be applied.
        run(0.1f, frame);
        EXPECT_NEAR(craft(o).heading(), craft(o).yawSpeed, 1.0f) << "at " << 1.0 / frame << " frames a second";
        // The next round puts its bus at the same spot, so this one has to go first.
        engine.destroy(o);
    }
}

TEST_F(AircraftTest, ThrottleMovesTheCruiseWithinItsRangeAndForwardSpeedAddsToIt) {
    GameObject& o = bus(Vec3(0, 60, 0));
    Aircraft& a = craft(o);
    pilot(o).fly = [&] { a.Throttle(1); };
    run(1.0f);
    EXPECT_NEAR(a.cruiseSpeed(), a.minSpeed + a.acceleration, 0.2f);
    run(10.0f);
    // An exact comparison works here because the cruise is cut off at the limit, not eased towards
    // it.
    EXPECT_FLOAT_EQ(a.cruiseSpeed(), a.maxSpeed);
    // The body's velocity follows the cruise with a delay; three more seconds at the top let it
    // catch up before the speed check below.
    run(3.0f);
    pilot(o).fly = [&] { a.Throttle(-0.5f); };
    run(1.0f);
    EXPECT_NEAR(a.cruiseSpeed(), a.maxSpeed - 0.5f * a.acceleration, 0.2f);
    EXPECT_GT(glm::dot(body(o).velocity(), o.transform().forward()), 30.0f) << "the body took up the speed";
    run(20.0f);
    EXPECT_FLOAT_EQ(a.cruiseSpeed(), a.minSpeed);
    pilot(o).fly = nullptr;

    // forwardSpeed is added to the target only. The cruise stays at minSpeed throughout, so
    // setting it back to 0 brings the old speed back with no throttle input.
    a.forwardSpeed = 15;
    EXPECT_FLOAT_EQ(a.targetSpeed(), a.minSpeed + 15);
    run(8.0f);
    EXPECT_NEAR(glm::dot(body(o).velocity(), o.transform().forward()), a.minSpeed + 15, 0.3f);
    a.forwardSpeed = 0;
    run(8.0f);
    EXPECT_NEAR(glm::dot(body(o).velocity(), o.transform().forward()), a.minSpeed, 0.3f);
    EXPECT_FLOAT_EQ(a.cruiseSpeed(), a.minSpeed) << "the forward speed is not kept in the cruise";
}

// One pairing of movement mode and floor collider. The name becomes the test's suffix, so it must
// be unique and made of letters, digits or underscores.
struct FloorCase {
    const char* name;
    bool direct;
    bool meshFloor;
};

class FloorTest : public AircraftTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(FloorTest, DivesOntoTheFloorWithoutGoingThrough) {
    const FloorCase& c = GetParam();
    // A raised floor over the ground: a thin box, or two triangles a body could slip through.
    if (c.meshFloor) {
        GameObject& f = groundMesh(10.0f, 300.0f);
        f.setName("Floor");
    } else {
        // Centred at 9.9 and 0.2 thick, the box has its top at 10, level with the mesh. Both
        // floors therefore share one resting height, 10 + 1.5 = 11.5.
        object("Floor", Vec3(0, 9.9f, 0)).addComponent<BoxCollider>().setSize(Vec3(600, 0.2f, 600));
    }
    GameObject& o = bus(Vec3(0, 40, -100));
    Aircraft& a = craft(o);
    a.directVelocity = c.direct;
    a.Throttle(1);
    a.setStick(Vec2(0, -1));
    float lowest = 40;
    for (int i = 0; i < 600; ++i) {
        steps(1);
        // The lowest point of the whole flight is kept, because a body that sank through and was
        // pushed out again would still end at the right height.
        lowest = std::min(lowest, o.transform().position().y);
    }
    EXPECT_GT(lowest, 10.0f + kClearance - 0.1f);
    EXPECT_TRUE(a.onGround());
    // The stick is still fully forward at this point, so it is the contact with the floor that has
    // to level the nose.
    EXPECT_GE(a.pitch(), -0.5f) << "the nose stays out of the floor";
    EXPECT_NEAR(o.transform().position().y, 10.0f + kClearance, 0.1f);

    // Stick back lifts it off again.
    a.setStick(Vec2(0, 1));
    run(3.0f);
    EXPECT_FALSE(a.onGround());
    EXPECT_GT(o.transform().position().y, 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Floors, FloorTest,
                         ::testing::Values(FloorCase{"BoxForces", false, false}, FloorCase{"BoxDirect", true, false},
                                           FloorCase{"MeshForces", false, true}, FloorCase{"MeshDirect", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AircraftTest, FliesOnFromWhereverItIsPlaced) {
    GameObject& o = bus(Vec3(0, 60, 0));
    o.setActive(false);
    // A mode switch puts the body where the old one was, turned as it was, then switches it on.
    o.transform().setEulerAngles(Vec3(0, 90, 0));
    o.setActive(true);
    run(2.0f);
    EXPECT_NEAR(craft(o).heading(), 90.0f, 0.01f);
    // Heading 90 faces +X. Covering more than 20 m in two seconds means it had flying speed soon
    // after it was switched on.
    EXPECT_GT(o.transform().position().x, 20.0f);
    EXPECT_NEAR(o.transform().position().y, 60.0f, 0.5f) << "it comes out flying, not falling";

    // Turned by someone else mid-flight, it takes the new heading.
    o.transform().setEulerAngles(Vec3(0, 180, 0));
    run(2.0f);
    // 180 and -180 are the same heading and rounding may give either, so the sign is dropped.
    EXPECT_NEAR(std::abs(craft(o).heading()), 180.0f, 0.01f);
    EXPECT_LT(body(o).velocity().z, -5.0f);
}

TEST_F(AircraftTest, TurnAndThrottleCanBeCalledByName) {
    GameObject& o = bus(Vec3(0, 60, 0));
    steps(1);
    // The return value and the effect are both checked, so the argument has to arrive too. No step
    // runs in between: both calls must change their value at once.
    EXPECT_TRUE(craft(o).call("Turn", Arg(1.0f)));
    EXPECT_GT(craft(o).pendingTurn(), 0.0f);
    EXPECT_TRUE(craft(o).call("Throttle", Arg(1.0f)));
    EXPECT_GT(craft(o).cruiseSpeed(), craft(o).minSpeed);
}

}
}
