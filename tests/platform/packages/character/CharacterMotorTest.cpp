/*
 * Drives a character through the physics world and checks where it ends up, how fast it moves and
 * whether it counts as grounded. Tests give orders through the motor's setters or through named
 * input, step the world at 1/50 s, then read the body and the transform. Where a fault could come
 * and go between two checks, they step one frame at a time and keep the extreme value or a flag.
 * Most start with a short run so that the character has settled before it is told to move.
 */
#include "platform/packages/character/CharacterMotor.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/packages/character/CharacterFixture.h"

namespace trelm::test {
namespace {

// Adds nothing to the fixture; it gives the tests without parameters a suite name of their own.
class CharacterMotorTest : public CharacterFixture {};

struct StandCase {
    const char* name;
    bool meshGround;
    float dropFrom;  // metres above the ground it starts
};

// The fixture supplies the world and the character, the second base supplies GetParam.
class StandTest : public CharacterFixture, public ::testing::WithParamInterface<StandCase> {};

TEST_P(StandTest, LandsAndStandsOnTheGroundWithoutSinking) {
    const StandCase& c = GetParam();
    if (c.meshGround) groundMesh();
    else groundBox();
    GameObject& robot = character(Vec3(0, c.dropFrom, 0));
    float lowest = feet(robot);
    // 200 frames are 4 s, while a fall from 3 m takes about 0.8 s, so the landing and a long rest
    // are both covered.
    for (int i = 0; i < 200; ++i) {
        steps(1);
        // Sampled every frame, because a body that dips into the ground and is pushed out again
        // would look right at the end.
        lowest = std::min(lowest, feet(robot));
    }
    EXPECT_TRUE(motor(robot).grounded());
    EXPECT_NEAR(feet(robot), 0.0f, 0.02f);
    EXPECT_GT(lowest, -0.05f) << "never sank into the ground, even landing";
    EXPECT_LT(glm::length(body(robot).velocity()), 0.05f);
    EXPECT_NEAR(robot.transform().up().y, 1.0f, 1e-4f) << "stays upright";
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Grounds, StandTest,
                         ::testing::Values(StandCase{"OnBox", false, 0.0f}, StandCase{"OnMesh", true, 0.0f},
                                           StandCase{"DroppedOnBox", false, 3.0f},
                                           StandCase{"DroppedOnMesh", true, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterMotorTest, WalksRunsAndStops) {
    groundBox(0.0f, Vec3(200, 2, 200));
    GameObject& robot = character(Vec3(0.0f));
    CharacterMotor& m = motor(robot);
    run(0.5f);
    m.setMoveDirection(Vec3(0, 0, 1));
    run(2.0f);
    EXPECT_NEAR(body(robot).velocity().z, m.walkSpeed, 0.05f);
    EXPECT_NEAR(body(robot).velocity().x, 0.0f, 0.01f);
    // The length of the direction scales the speed, so 0.5 asks for half of walkSpeed.
    m.setMoveDirection(Vec3(0, 0, 0.5f));
    run(1.0f);
    EXPECT_NEAR(body(robot).velocity().z, m.walkSpeed * 0.5f, 0.05f) << "a half push walks at half speed";
    m.setMoveDirection(Vec3(0, 0, 1), true);
    run(1.0f);
    EXPECT_NEAR(body(robot).velocity().z, m.runSpeed, 0.05f);

    m.setMoveDirection(Vec3(0.0f));
    // Read before the next step runs, so the whole braking distance is measured.
    const float z = robot.transform().position().z;
    run(2.0f);
    // From 8 m/s at 30 m/s² it stops within about a metre (v² / 2a).
    EXPECT_LT(robot.transform().position().z - z, 1.3f);
    EXPECT_LT(glm::length(body(robot).velocity()), 0.01f);
    EXPECT_NEAR(feet(robot), 0.0f, 0.02f);
}

TEST_F(CharacterMotorTest, StickIsRelativeToTheViewAndTheBodyTurnsToFaceTheWay) {
    groundBox(0.0f, Vec3(200, 2, 200));
    GameObject& robot = character(Vec3(0.0f));
    GameObject& cam = object("Camera", Vec3(-8, 4, 0));
    // The tilt matters: the stick has to be flattened onto the ground, or pushing forward would
    // lose speed into the downward part of the view.
    cam.transform().setEulerAngles(Vec3(20, 90, 0));  // looking along +X, tilted down
    CharacterMotor& m = motor(robot);
    m.view = Ref<GameObject>(cam);
    run(0.2f);
    m.setMoveInput(Vec2(0, 1));
    // Five steps are 0.1 s, in which 540 degrees a second gives about 54 degrees, well inside the
    // two limits below.
    steps(5);
    // Turning at 540 degrees a second it has not yet reached 90 after 0.1 s...
    EXPECT_GT(m.heading(), 20.0f);
    EXPECT_LT(m.heading(), 89.0f);
    run(1.5f);
    // ... but soon faces along the view and walks that way.
    EXPECT_NEAR(m.heading(), 90.0f, 0.01f);
    EXPECT_NEAR(robot.transform().forward().x, 1.0f, 1e-4f);
    EXPECT_NEAR(body(robot).velocity().x, m.walkSpeed, 0.05f);
    EXPECT_NEAR(body(robot).velocity().z, 0.0f, 0.01f);

    // Seen along +X, the view's left is +Z: it turns back to heading 0 and walks that way.
    m.setMoveInput(Vec2(-1, 0));
    // Turning back through 90 degrees takes about 0.17 s, which leaves the rest of the second to
    // reach walking speed.
    run(1.0f);
    EXPECT_NEAR(m.heading(), 0.0f, 0.01f);
    EXPECT_NEAR(body(robot).velocity().z, m.walkSpeed, 0.05f);
}

TEST_F(CharacterMotorTest, JumpsAboutItsHeightAndLandsAgain) {
    groundBox();
    GameObject& robot = character(Vec3(0.0f));
    CharacterMotor& m = motor(robot);
    run(0.5f);
    m.Jump();
    float peak = 0.0f;
    bool leftGround = false;
    // Two seconds cover the rise, the fall and the landing. The flag stays set once the character
    // has been seen off the ground, since it is grounded again by the end.
    for (int i = 0; i < 100; ++i) {
        steps(1);
        peak = std::max(peak, feet(robot));
        leftGround = leftGround || !m.grounded();
    }
    EXPECT_TRUE(leftGround);
    EXPECT_NEAR(peak, m.jumpHeight, 0.1f);
    EXPECT_TRUE(m.grounded());
    EXPECT_NEAR(feet(robot), 0.0f, 0.02f);
    EXPECT_LT(glm::length(body(robot).velocity()), 0.05f);

    // In the air a jump does nothing: no double jump.
    m.Jump();
    // Ten steps put the second call 0.2 s into the flight, when the character is clear of the
    // ground.
    steps(10);
    m.Jump();
    for (int i = 0; i < 100; ++i) {
        steps(1);
        // The peak carries on from the first jump, so the limit below holds for both flights.
        peak = std::max(peak, feet(robot));
    }
    EXPECT_LT(peak, m.jumpHeight + 0.1f);
}

struct StepCase {
    const char* name;
    float height;
    bool climbs;
};

class StepTest : public CharacterFixture, public ::testing::WithParamInterface<StepCase> {};

// The kerb's face stands at z = 2 and its top runs on to z = 12, so a character that climbs it has
// room to keep walking on the level.
TEST_P(StepTest, WalksUpKerbsButNotWalls) {
    const StepCase& c = GetParam();
    groundBox(0.0f, Vec3(60, 2, 60));
    block("Kerb", Vec3(-10, 0, 2), Vec3(10, c.height, 12));
    GameObject& robot = character(Vec3(0.0f));
    run(0.3f);
    motor(robot).setMoveDirection(Vec3(0, 0, 1));
    // Starts above any expected value, so the first sample taken on the top replaces it.
    float lowest = 1.0f;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        // Counts only from half a metre past the face, where the whole 0.4 m radius is over the
        // top; before that the feet are still rising. The value is relative to the top, so 0 means
        // standing exactly on it.
        if (robot.transform().position().z > 2.5f) lowest = std::min(lowest, feet(robot) - c.height);
    }
    if (c.climbs) {
        EXPECT_GT(robot.transform().position().z, 8.0f) << "walked on along the top";
        EXPECT_NEAR(feet(robot), c.height, 0.02f);
        EXPECT_GT(lowest, -0.05f);
        EXPECT_TRUE(motor(robot).grounded());
    } else {
        // The capsule's side touches the face when its centre is one radius short of it, at z =
        // 1.6; 0.05 is the slack.
        EXPECT_LT(robot.transform().position().z, 2.0f - kRadius + 0.05f) << "held at the face";
        EXPECT_NEAR(feet(robot), 0.0f, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{"Kerb15cm", 0.15f, true}, StepCase{"Step30cm", 0.30f, true},
                                           StepCase{"Wall60cm", 0.60f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterMotorTest, WalksALongPavementWithoutBobbing) {
    // City-sized boxes: rays onto them come back centimetres off the top, varying along the way.
    block("Street", Vec3(-200, -2, -200), Vec3(200, 0, 200));
    // Its top is 0.15 m above the street, and the character starts with its feet on it, so there
    // is no drop to settle from.
    block("Pavement", Vec3(6, 0, -78), Vec3(18, 0.15f, 78));
    GameObject& robot = character(Vec3(9.3f, 0.15f, -70));
    run(0.5f);
    motor(robot).setMoveDirection(Vec3(0, 0, 1), true);
    float lowest = 1, highest = -1, fastestUpOrDown = 0;
    for (int i = 0; i < 400; ++i) {
        steps(1);
        // Leaves out the first second, in which it is still gathering speed.
        if (i < 50) continue;
        lowest = std::min(lowest, feet(robot));
        highest = std::max(highest, feet(robot));
        fastestUpOrDown = std::max(fastestUpOrDown, std::abs(body(robot).velocity().y));
    }
    // 400 frames are 8 s, or about 64 m at 8 m/s, which leads from -70 to about -6. A character
    // that kept catching on the surface would fall short of -10.
    EXPECT_GT(robot.transform().position().z, -10.0f);
    EXPECT_NEAR(lowest, 0.15f, 0.005f);
    EXPECT_NEAR(highest, 0.15f, 0.005f);
    // Height alone could hide quick corrections up and down, so the vertical speed is limited as
    // well.
    EXPECT_LT(fastestUpOrDown, 0.3f);
}

TEST_F(CharacterMotorTest, StepsDownAKerbWithoutFlyingOff) {
    groundBox(0.0f, Vec3(60, 2, 60));
    // The pavement ends at z = 2, where the ground drops by 0.15 m in front of the walking
    // character.
    block("Pavement", Vec3(-10, 0, -10), Vec3(10, 0.15f, 2));
    GameObject& robot = character(Vec3(0, 0.15f, 0));
    run(0.3f);
    motor(robot).setMoveDirection(Vec3(0, 0, 1));
    bool airborne = false;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        // Keeps a single airborne frame on record, even if the character is grounded again on the
        // next one.
        airborne = airborne || !motor(robot).grounded();
    }
    EXPECT_GT(robot.transform().position().z, 5.0f);
    EXPECT_NEAR(feet(robot), 0.0f, 0.02f);
    EXPECT_FALSE(airborne) << "it follows the ground down instead of falling";
}

struct SlopeCase {
    const char* name;
    float degrees;
    bool standsStill;
};

class SlopeStandTest : public CharacterFixture, public ::testing::WithParamInterface<SlopeCase> {};

// One test serves both outcomes: a walkable slope has to hold the character still and then let it
// climb, while a steep one has to let it slide.
TEST_P(SlopeStandTest, StandsOnWalkableSlopesAndSlidesOffSteepOnes) {
    const SlopeCase& c = GetParam();
    // The slope's top face passes through the origin, rising toward +Z.
    GameObject& r = object("Slope", Vec3(0.0f));
    // A negative turn about X lifts the +Z end. The box's centre lies half its thickness below the
    // origin, so its top face turns about the origin itself.
    r.transform().setEulerAngles(Vec3(-c.degrees, 0, 0));
    auto& box = r.addComponent<BoxCollider>();
    box.setSize(Vec3(10, 1, 40));
    box.setCenter(Vec3(0, -0.5f, 0));
    const float t = std::tan(glm::radians(c.degrees));
    // On a slope the round end touches with its side, so the feet rest above the surface by radius
    // * (1 / cos - 1): about 0.09 m at 35 degrees and 0.4 m at 60. Adding that lift makes the drop
    // 0.3 m for every angle.
    GameObject& robot = character(Vec3(0, 0.3f + kRadius * (1 / std::cos(glm::radians(c.degrees)) - 1), 0));
    run(1.0f);
    // Taken after a second of settling, so the comparison below measures creeping and not the
    // landing.
    const Vec3 landed = robot.transform().position();
    run(2.0f);
    const Vec3 p = robot.transform().position();
    if (c.standsStill) {
        EXPECT_TRUE(motor(robot).grounded());
        EXPECT_LT(std::abs(landed.z), 0.2f) << "landing on the slope hardly moves it";
        EXPECT_LT(glm::length(p - landed), 0.005f) << "does not creep";
        EXPECT_LT(glm::length(body(robot).velocity()), 0.01f);
        // Walk uphill: it climbs the slope at its flat speed.
        motor(robot).setMoveDirection(Vec3(0, 0, 1));
        run(2.0f);
        const Vec3 q = robot.transform().position();
        EXPECT_GT(q.z, 5.0f);
        EXPECT_NEAR(body(robot).velocity().z, motor(robot).walkSpeed, 0.1f);
        // Keeping the flat speed means rising by tan of the angle for each metre forward, so at 35
        // degrees it climbs at about 0.7 of walkSpeed.
        EXPECT_NEAR(body(robot).velocity().y, motor(robot).walkSpeed * t, 0.1f);
        EXPECT_TRUE(motor(robot).grounded());
    } else {
        EXPECT_FALSE(motor(robot).grounded());
        // The slope rises toward +Z, so downhill is negative z.
        EXPECT_LT(p.z, -1.0f) << "slid down";
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeStandTest,
                         ::testing::Values(SlopeCase{"Gentle15", 15, true}, SlopeCase{"Steep35", 35, true},
                                           SlopeCase{"TooSteep60", 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterMotorTest, PlayerInputComesFromTheNamedAxesAndButtons) {
    groundBox(0.0f, Vec3(200, 2, 200));
    GameObject& robot = character(Vec3(0.0f));
    CharacterMotor& m = motor(robot);
    // The fixture turns this off, and without it the axes and buttons below would have no effect.
    m.readsInput = true;
    Input& in = engine.service<Input>();
    run(0.3f);
    in.setAxis("Horizontal", "test", 1.0f);
    run(1.0f);
    EXPECT_NEAR(body(robot).velocity().x, m.walkSpeed, 0.05f);
    in.setButton("Run", "test", true);
    run(1.0f);
    EXPECT_NEAR(body(robot).velocity().x, m.runSpeed, 0.05f);
    in.setAxis("Horizontal", "test", 0.0f);
    in.setButton("Run", "test", false);
    run(1.0f);
    EXPECT_LT(glm::length(body(robot).velocity()), 0.01f);

    // A tap of the jump button in a frame with no fixed step still jumps at the next one.
    in.setButton("Jump", "test", true);
    // A frame of 1 ms is far shorter than the 20 ms step, so the button can go down and up before
    // physics runs; the motor has to remember the press.
    engine.runFrame(0.001);
    in.setButton("Jump", "test", false);
    engine.runFrame(0.001);
    run(0.2f);
    EXPECT_GT(feet(robot), 0.3f);

    // While input is off it keeps what code told it.
    run(2.0f);
    m.readsInput = false;
    m.setMoveDirection(Vec3(0, 0, -1));
    // Pushed on purpose while input is off: a motor that still read it would show speed along x.
    in.setAxis("Horizontal", "test", 1.0f);
    run(1.0f);
    EXPECT_NEAR(body(robot).velocity().z, -m.walkSpeed, 0.05f);
    EXPECT_NEAR(body(robot).velocity().x, 0.0f, 0.01f);
}

TEST_F(CharacterMotorTest, MissingCapsuleIsAContentErrorNotACrash) {
    groundBox();
    // Built by hand, because the fixture's character always gets a capsule.
    GameObject& o = object("Broken", Vec3(0, 1, 0));
    o.addComponent<Rigidbody>();
    o.addComponent<CharacterMotor>().setMoveDirection(Vec3(0, 0, 1));
    run(0.5f);
    // Exactly one entry after 25 steps: the fault is reported once in awake and not again on every
    // step.
    EXPECT_EQ(engine.log().count("CharacterMotor on 'Broken' in awake"), 1u);
}

}
}
