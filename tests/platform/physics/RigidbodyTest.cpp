/*
 * Pushes, twists, drags and freezes one body at a time in a small test world and compares the
 * result with closed-form physics. The fixture adds a ball without gravity or angular drag, so a
 * speed that changes must come from the call under test. The parameterised suites feed tables of
 * cases through one body of checks: set up, push, read the velocity, then run fixed steps of 0.02
 * s and read it again. Expected numbers follow from that step length, so changing it moves nearly
 * all of them.
 */
#include "platform/physics/Rigidbody.h"

#include "support/World.h"

namespace trelm::test {
namespace {

class RigidbodyTest : public World {
protected:
    // A 2 kg sphere of radius 0.5 in empty space: I = 2/5 m r^2 = 0.2.
    Rigidbody& floatingBall() {
        // The mass of 2 kg is deliberately not 1: otherwise Force and Acceleration, or Impulse and
        // VelocityChange, would give equal results and a mix-up would pass.
        GameObject& b = ball("Ball", Vec3(0, 10, 0), 0.5f, 2.0f);
        Rigidbody& rb = body(b);
        rb.setUseGravity(false);
        rb.setAngularDrag(0.0f);
        return rb;
    }
};

// Shared by the push and the twist suites. The twist suite checks only afterStep and leaves
// instant at 0.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float instant;    // velocity change before the step
    float afterStep;  // velocity after one step
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, PushOfTenGivesTheExpectedVelocityChange) {
    const ForceCase& c = GetParam();
    Rigidbody& rb = floatingBall();
    rb.addForce(Vec3(10, 0, 0), c.mode);
    // Read before any step: Impulse and VelocityChange act within the call, while Force and
    // Acceleration wait for the step and still show 0.
    EXPECT_NEAR(rb.velocity().x, c.instant, 1e-5f);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.afterStep, 1e-5f);
    // No new push is made here, so a force that was not cleared after its step would keep adding
    // speed, 0.1 per step in the Force case.
    steps(3);
    EXPECT_NEAR(rb.velocity().x, c.afterStep, 1e-5f) << "a push lasts one step at most";
}

// Force and Impulse are divided by the 2 kg, the other two are not; Force and Acceleration are
// also multiplied by the step. A push of 10 thus gives 0.1, 0.2, 5 and 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.0f, 10.0f / 2.0f * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.0f, 10.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5.0f, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class TorqueModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(TorqueModeTest, TwistOfOneGivesTheExpectedSpin) {
    const ForceCase& c = GetParam();
    Rigidbody& rb = floatingBall();
    rb.addTorque(Vec3(0, 1, 0), c.mode);
    // Two steps, so that a torque acting twice shows as double the spin: 0.2 instead of 0.1 in the
    // Force case.
    steps(2);
    EXPECT_NEAR(rb.angularVelocity().y, c.afterStep, 1e-4f);
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-6f);
}

// The moment of inertia, 0.2, takes the place of the mass: 1 * 0.02 / 0.2 = 0.1 for Force and 1 /
// 0.2 = 5 for Impulse. The other two modes ignore it.
INSTANTIATE_TEST_SUITE_P(Modes, TorqueModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0, 0.02f / 0.2f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0, 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 0, 1.0f / 0.2f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 0, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, KinematicBodyHoldsStillAndFallsAgainWhenMadeDynamic) {
    GameObject& b = ball("Ball", Vec3(0, 20, 0));
    Rigidbody& rb = body(b);
    steps(10);
    // Ten steps of falling give about -1.96 m/s. The test stops here if the ball has no speed,
    // since the zero checked below would then prove nothing.
    ASSERT_LT(rb.velocity().y, -1.0f);
    rb.setIsKinematic(true);
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));
    const Vec3 held = b.transform().position();
    // Must be dropped, not stored: the velocity check at the end would also catch an impulse
    // released once the body is dynamic again.
    rb.addForce(Vec3(0, 1000, 0), ForceMode::Impulse);
    steps(50);
    EXPECT_EQ(b.transform().position(), held);

    // Moved by its transform it goes where it is put and stays there.
    b.transform().setPosition(held + Vec3(3, 0, 0));
    steps(5);
    EXPECT_EQ(b.transform().position(), held + Vec3(3, 0, 0));
    // The ray starts 5 m above the new place and points straight down, so a hit shows that the
    // collider followed the transform and not just the object's position.
    auto hit = world().raycast(held + Vec3(3, 5, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->rigidbody, &rb);

    rb.setIsKinematic(false);
    EXPECT_EQ(b.transform().position(), held + Vec3(3, 0, 0));
    steps(10);
    // Ten steps from rest fall roughly 0.2 m, so 0.15 m leaves room for the way the integrator
    // sums them.
    EXPECT_LT(b.transform().position().y, held.y - 0.15f);
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.2f, 1e-3f) << "it starts from rest";
}

struct BlastCase {
    const char* name;
    Vec3 at;
    float upwards;
    Vec3 expected;  // velocity after an impulse blast of 100 at the origin, radius 10, on 1 kg
};

class ExplosionTest : public RigidbodyTest, public ::testing::WithParamInterface<BlastCase> {};

// The strength is 100 * (1 - distance / 10), measured from the real centre. Only the direction
// uses the centre lowered by upwards. The impulse acts at once, so no step is run.
TEST_P(ExplosionTest, PushRunsAwayFromTheLoweredCentreAndFallsOff) {
    const BlastCase& c = GetParam();
    GameObject& b = ball("Ball", c.at);
    body(b).setUseGravity(false);
    body(b).addExplosionForce(100.0f, Vec3(0.0f), 10.0f, c.upwards, ForceMode::Impulse);
    const Vec3 v = body(b).velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-3f);
}

// For the Lifted case the lowered centre is (0, -2, 0), so the push points along (3, 2, 0), of
// length sqrt(13). Its strength stays 70 because the distance for the falloff is still 3, not 3.6.
const float kLift = 70.0f / std::sqrt(13.0f);

INSTANTIATE_TEST_SUITE_P(
    Blasts, ExplosionTest,
    ::testing::Values(BlastCase{"Near", Vec3(3, 0, 0), 0.0f, Vec3(70, 0, 0)},
                      BlastCase{"Diagonal", Vec3(0, 0, -6), 0.0f, Vec3(0, 0, -40)},
                      BlastCase{"Lifted", Vec3(3, 0, 0), 2.0f, Vec3(3 * kLift, 2 * kLift, 0)},
                      BlastCase{"AtRadius", Vec3(10, 0, 0), 0.0f, Vec3(0)},
                      BlastCase{"Beyond", Vec3(0, 12, 0), 0.0f, Vec3(0)}),
    [](const auto& info) { return std::string(info.param.name); });

// A radius of 0 means no falloff: at 50 m the whole 10 arrives, and the distance must not be
// divided by the radius.
TEST_F(RigidbodyTest, ExplosionWithoutRadiusPushesAtFullForce) {
    GameObject& b = ball("Ball", Vec3(0, 50, 0));
    body(b).setUseGravity(false);
    body(b).addExplosionForce(10.0f, Vec3(0.0f), 0.0f, 0.0f, ForceMode::VelocityChange);
    EXPECT_NEAR(body(b).velocity().y, 10.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DragDividesVelocityEachStep) {
    Rigidbody& rb = floatingBall();
    rb.setDrag(2.0f);
    rb.setVelocity(Vec3(10, 0, 0));
    steps(1);
    // Division gives 10 / 1.04 = 9.615, where multiplying by 1 - 0.04 would give 9.6; the
    // tolerance tells the two apart.
    EXPECT_NEAR(rb.velocity().x, 10.0f / (1.0f + 0.02f * 2.0f), 1e-3f);
    steps(9);
    EXPECT_NEAR(rb.velocity().x, 10.0f / std::pow(1.04f, 10.0f), 1e-2f);
}

TEST_F(RigidbodyTest, FrozenAxesNeitherMoveNorTurn) {
    Rigidbody& rb = floatingBall();
    // Gravity is back on so that the frozen Y axis has something to resist.
    rb.setUseGravity(true);
    rb.setConstraints(kFreezePositionY | kFreezeRotationX);
    rb.addTorque(Vec3(1, 1, 0), ForceMode::VelocityChange);
    steps(10);
    EXPECT_FLOAT_EQ(rb.gameObject().transform().position().y, 10.0f);
    EXPECT_FLOAT_EQ(rb.angularVelocity().x, 0.0f);
    EXPECT_NEAR(rb.angularVelocity().y, 1.0f, 1e-4f);

    rb.setFreezeRotation(true);
    EXPECT_TRUE(rb.freezeRotation());
    // No step lies between the call and this check: freezing must clear the spin of 1 about Y by
    // itself.
    EXPECT_EQ(rb.angularVelocity(), Vec3(0.0f));
}

TEST_F(RigidbodyTest, CentreOfMassDecidesWhetherAPushAlsoTurns) {
    Rigidbody& rb = floatingBall();
    rb.setCenterOfMass(Vec3(0, 0.25f, 0));
    const Vec3 com = rb.worldCenterOfMass();
    EXPECT_NEAR(com.y, 10.25f, 1e-5f);
    rb.addForceAtPosition(Vec3(1, 0, 0), com, ForceMode::Impulse);
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.0f, 1e-6f);
    // This point is 0.25 m below the centre of mass, so a push of 1 along X carries an angular
    // impulse of 0.25 about Z. The push before went through the centre and had no lever arm.
    rb.addForceAtPosition(Vec3(1, 0, 0), Vec3(0, 10, 0), ForceMode::Impulse);
    EXPECT_GT(glm::length(rb.angularVelocity()), 0.1f);
    // The object itself moves around the shifted centre: after the step it stays put.
    const float y = rb.gameObject().transform().position().y;
    steps(1);
    EXPECT_NEAR(rb.worldCenterOfMass().y, 10.25f, 1e-4f);
    // One step turns the body only slightly, so any change in height counts, without a threshold.
    EXPECT_NE(rb.gameObject().transform().position().y, y);
}

TEST_F(RigidbodyTest, PushingASleepingBodyWakesIt) {
    groundBox();
    GameObject& b = crate("Crate", Vec3(0, 0.5f, 0));
    steps(200);
    ASSERT_TRUE(body(b).isSleeping());
    body(b).addForce(Vec3(0, 0, 2), ForceMode::VelocityChange);
    // Checked before stepping, since the push itself has to wake the body.
    EXPECT_FALSE(body(b).isSleeping());
    steps(10);
    // At 2 m/s, ten steps would cover 0.4 m with nothing in the way; half of that allows for
    // friction.
    EXPECT_GT(b.transform().position().z, 0.2f);
}

TEST_F(RigidbodyTest, BodyWithoutCollidersStillFalls) {
    GameObject& o = object("Bare", Vec3(0, 5, 0));
    Rigidbody& rb = o.addComponent<Rigidbody>();
    steps(10);
    EXPECT_LT(o.transform().position().y, 5.0f);
    EXPECT_NEAR(rb.velocity().y, -9.81f * 0.2f, 1e-3f);
}

}
}
