/*
 * Checks a projectile's flight from launch to removal: fast shots against a turned or moving box,
 * contacts the game refuses, the shooter's own colliders, and the two kinds of fuse at the end of
 * life. The tests fire through a launcher, start the shot with a frame of zero length, then step
 * physics until it is gone or has hit. The fixture's hooks collect hits and blasts in lists that
 * the tests read afterwards.
 */
#include "platform/packages/weapons/Projectile.h"

#include "platform/core/Random.h"
#include "platform/packages/weapons/WeaponsFixture.h"

namespace trelm::test {
namespace {

class ProjectileTest : public WeaponsFixture {
protected:
    // Fires one shot from `from` along `direction` and steps until it is gone.
    void fireAndWait(WeaponLauncher& gun, Vec3 from, Vec3 direction, int maxSteps = 200) {
        gun.gameObject().transform().setPosition(from);
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller's
        // own checks still run.
        ASSERT_TRUE(gun.fireToward(direction));
        engine.runFrame(0.0);  // the shot starts
        // The step limit keeps a shot that is never removed from hanging the test; the check below
        // then reports it.
        for (int i = 0; i < maxSteps && inFlight() > 0; ++i) steps(1);
        ASSERT_EQ(inFlight(), 0u) << "the shot is gone";
    }
};

// Where a car-sized box may be met: anywhere but its outermost rim, where a grazing line
// truly misses it.
Vec3 insideOffset(Random& r, Vec3 half) {
    return Vec3(r.range(-0.9f, 0.9f) * half.x, r.range(-0.9f, 0.9f) * half.y, r.range(-0.9f, 0.9f) * half.z);
}

// Evenly spread over the sphere: slices of equal height have equal area, so a uniform height and a
// uniform angle round the axis favour no direction. The height goes into y, and s is the radius of
// the circle at that height.
Vec3 anyDirection(Random& r) {
    const float z = r.range(-1.0f, 1.0f), a = r.range(0.0f, glm::two_pi<float>());
    const float s = std::sqrt(1.0f - z * z);
    return Vec3(s * std::cos(a), z, s * std::sin(a));
}

// At 300 m/s and 50 steps a second a shot covers 6 m per step, more than the car's longest side of
// 4.5 m. A test at the step ends alone could jump right over it.
TEST_F(ProjectileTest, AShotAt300MetresASecondMeetsACarEveryTimeAt50Steps) {
    const Vec3 size(2.0f, 1.5f, 4.5f), half = size * 0.5f;
    GameObject& shot = shotTemplate("Bullet", 300.0f);
    WeaponLauncher& gun = launcher(shot);
    gun.shotsPerSecond = 0.0f;
    GameObject& car = object("Car", Vec3(0, 5, 0));
    car.addComponent<BoxCollider>().setSize(size);
    Rigidbody& body = car.addComponent<Rigidbody>();
    body.setMass(1200.0f);
    body.setUseGravity(false);
    // A fixed seed gives the same trials in every run, so a failing trial number can be found
    // again.
    Random random(20240611);

    // Standing still, at any angle, from any side; then crossing the line at up to 50 m/s.
    for (bool moving : {false, true}) {
        int met = 0;
        for (int trial = 0; trial < 100; ++trial) {
            hits.clear();
            // The previous trial may have left the car drifting or turned, so position, rotation
            // and both velocities are set anew.
            car.transform().setPosition(Vec3(0, 5, 0));
            car.transform().setRotation(quatFromEuler(Vec3(random.range(0.0f, 360.0f), random.range(0.0f, 360.0f), random.range(0.0f, 360.0f))));
            const Vec3 velocity = moving ? anyDirection(random) * random.range(10.0f, 50.0f) : Vec3(0.0f);
            body.setVelocity(velocity);
            body.setAngularVelocity(Vec3(0.0f));
            const Vec3 direction = anyDirection(random);
            const float distance = random.range(40.0f, 250.0f);
            // Aimed where the point of the car will be when the shot gets there.
            const Vec3 offset = insideOffset(random, half);
            // From 150 m the shot needs 0.5 s, in which a car at 40 m/s moves 20 m, so the aim is
            // shifted by those 20 m.
            const Vec3 aim = car.transform().transformPoint(offset) + velocity * (distance / 300.0f);
            fireAndWait(gun, aim - direction * distance, direction);
            const bool hit = hits.size() == 1 && hits[0].object == "Car";
            met += hit;
            if (!hit) {
                const Vec3 local = offset;
                ADD_FAILURE() << (moving ? "moving" : "still") << " trial " << trial << ": " << hits.size() << " hits; speed "
                              << glm::length(velocity) << " local aim " << local.x << "," << local.y << "," << local.z
                              << " cos " << glm::dot(glm::normalize(velocity), direction);
            }
            // The car's pose is read after the flight, so the comparison holds only for a car that
            // stood still when it was met.
            if (hit && !moving) {
                // Met at its surface, not somewhere inside or past it.
                const Vec3 local = glm::abs(car.transform().inverseTransformPoint(hits[0].point));
                // The largest signed distance beyond a pair of faces: zero on the surface,
                // negative inside. A local point (0.4, 0.75, 1.0) with half size (1, 0.75, 2.25)
                // gives -0.6, 0 and -1.25, so 0.
                const float rim = glm::max(glm::max(local.x - half.x, local.y - half.y), local.z - half.z);
                EXPECT_NEAR(rim, 0.0f, 0.02f) << "trial " << trial;
            }
        }
        EXPECT_EQ(met, 100) << (moving ? "moving" : "still");
    }
}

TEST_F(ProjectileTest, ARefusedContactLetsTheShotFlyOnThrough) {
    GameObject& shot = shotTemplate("EnemyBullet");
    WeaponLauncher& gun = launcher(shot);
    gun.shotsPerSecond = 0.0f;
    wall("Wingman", Vec3(0, 0, 30), Vec3(4, 4, 2), "Enemy");
    wall("Bus", Vec3(0, 0, 60), Vec3(4, 4, 2), "Player");
    std::vector<std::string> asked;
    hooks().acceptContact = [&](const ProjectileContact& c) {
        asked.push_back(c.object.name());
        return !(c.projectile.gameObject().compareTag("EnemyBullet") && c.object.compareTag("Enemy"));
    };
    fireAndWait(gun, Vec3(0, 0, 0), Vec3(0, 0, 1));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object, "Bus");
    EXPECT_NEAR(hits[0].point.z, 59.0f, 1e-3f) << "met at the bus's near face";
    // At least two, not exactly two: the hook may be asked about the same object more than once,
    // so just the first and last answers are pinned.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked.front(), "Wingman");
    EXPECT_EQ(asked.back(), "Bus");
}

TEST_F(ProjectileTest, UnlessTheGameSaysOtherwiseOnlyTheShootersOwnCollidersAreRefused) {
    GameObject& shot = shotTemplate("Bullet", 300.0f, 40);
    // The gun sits inside the jet's own hull, on a wing under the jet's body.
    GameObject& jet = object("Jet", Vec3(0, 0, 0));
    jet.addComponent<BoxCollider>().setSize(Vec3(3, 2, 8));
    jet.addComponent<Rigidbody>().setUseGravity(false);
    GameObject& wing = object("Wing", Vec3(0, 0, 1), &jet);
    wing.addComponent<BoxCollider>().setSize(Vec3(8, 0.3f, 2));
    // The position passed here goes unused because the launcher is put on the wing, whose origin
    // at z = 1 lies within the hull's reach of -4 to 4.
    WeaponLauncher& gun = launcher(shot, Vec3(0.0f), &wing);
    gun.shotsPerSecond = 0.0f;
    // A car ahead whose door (a child collider) faces the shot: the hit goes to the car.
    GameObject& car = object("Car", Vec3(0, 0, 50));
    car.addComponent<Rigidbody>().setUseGravity(false);
    GameObject& door = object("Door", Vec3(0, 0, 47), &car);
    door.addComponent<BoxCollider>().setSize(Vec3(2, 2, 1));

    ASSERT_TRUE(gun.Fire());
    engine.runFrame(0.0);
    for (int i = 0; i < 20 && hits.empty(); ++i) steps(1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object, "Car") << "the body's object, which carries the health";
    EXPECT_EQ(hits[0].collider, "Door");
    EXPECT_EQ(hits[0].shooter, "Jet");
    EXPECT_EQ(hits[0].damage, 40);
    steps(1);
    EXPECT_EQ(inFlight(), 0u) << "a shot that went off is removed";
}

TEST_F(ProjectileTest, AtTheEndOfItsLifeAContactFuseFallsAwayAndATimedFuseGoesOff) {
    GameObject& shot = shotTemplate("Bullet", 100.0f);
    Projectile& settings = *shot.getComponent<Projectile>();
    settings.lifeSeconds = 0.5f;
    WeaponLauncher& gun = launcher(shot);
    gun.shotsPerSecond = 0.0f;
    // Three metres beside the end of the path: too far aside for a direct hit, but within the 6 m
    // blast of the second shot.
    crate("Crate", Vec3(3, 0, 50), Vec3(1.0f), 50.0f).getComponent<Rigidbody>()->setUseGravity(false);

    int stepsFlown = 0;
    ASSERT_TRUE(gun.Fire());
    engine.runFrame(0.0);
    while (inFlight() > 0 && stepsFlown < 100) {
        steps(1);
        ++stepsFlown;
    }
    // 0.5 s / 0.02 s = 25 steps, and at 100 m/s the shot ends 50 m out, level with the crate.
    EXPECT_EQ(stepsFlown, 25) << "half a second at 50 steps";
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(blasts.empty()) << "a contact fuse does not go off in the air";

    // Changing the template between shots is enough, since the next shot takes its settings from
    // it.
    settings.detonateOnContact = false;
    settings.explosive = true;
    settings.explosionRadius = 6.0f;
    // It stands across the path to show that the timed shot passes through. The blast is 30 m
    // further on, so the wall is out of its radius and the crate is the single object reported.
    wall("Wall", Vec3(0, 0, 20), Vec3(4, 4, 1));
    ASSERT_TRUE(gun.Fire());
    engine.runFrame(0.0);
    for (int i = 0; i < 100 && inFlight() > 0; ++i) steps(1);
    EXPECT_TRUE(hits.empty()) << "a timed fuse flies through what it meets";
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0].object, "Crate");
    EXPECT_NEAR(blasts[0].point.z, 50.0f, 1e-3f) << "it went off where its life ended";
}

}
}
