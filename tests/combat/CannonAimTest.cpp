/*
 * Drives a roof cannon's aiming frame by frame in a bare physics scene. The fixture sets a bus at
 * the origin with its launcher on a child barrel, and each test adds enemies and walls, then runs
 * frames. What CannonAim has picked is read from its target, how far the barrel has swung from
 * offAim, and whether it may home from the launcher's lock.
 */
#include "combat/CannonAim.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/packages/weapons/Projectile.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "state/Tags.h"
#include "support/World.h"

namespace trelm::test {
namespace {

// A bus-sized body at the origin looking along +z, with its cannon on the roof at the nose.
class Aim : public World {
protected:
    void SetUp() override {
        load([](Scene&) {});
        bus = &object("Bus", {0, 1.5f, 0});
        bus->addComponent<BoxCollider>().setSize({2.5f, 3, 10});
        // Without gravity the bus and the cars keep the heights they are placed at, so the angles
        // below stay as worked out.
        bus->addComponent<Rigidbody>().setUseGravity(false);
        GameObject& barrel = object("Cannon", {}, bus);
        barrel.transform().setLocalPosition({0, 3.3f, 5.5f});
        gun = &barrel.addComponent<WeaponLauncher>();
        gun->seeking = true;
        aim = &bus->addComponent<CannonAim>();
        aim->cannon = gun;
        frames(1);
    }
    GameObject& enemy(Vec3 at) {
        GameObject& e = object("EnemyCar", at);
        e.setTag(std::string(tags::Enemy));
        e.addComponent<BoxCollider>().setSize({2, 1.5f, 4});
        e.addComponent<Rigidbody>().setUseGravity(false);
        return e;
    }
    GameObject& wall(Vec3 at, Vec3 size) {
        GameObject& w = object("Wall", at);
        w.addComponent<BoxCollider>().setSize(size);
        return w;
    }
    // Degrees between the barrel's nose and the line to `target`.
    float offAim(const GameObject& target) {
        const Transform& b = gun->gameObject().transform();
        const Vec3 to = glm::normalize(aimPoint(target) - b.position());
        // Rounding can take the dot product of two unit vectors just past 1, where acos gives NaN
        // and every comparison on it fails.
        return glm::degrees(std::acos(std::clamp(glm::dot(b.forward(), to), -1.0f, 1.0f)));
    }
    void turnBus(float yawDeg) { bus->transform().setEulerAngles({0, yawDeg, 0}); }

    GameObject* bus = nullptr;
    WeaponLauncher* gun = nullptr;
    CannonAim* aim = nullptr;
};

TEST_F(Aim, TakesTheNearestVisibleEnemyInTheFrontHalfWithinRange) {
    struct Case {
        const char* what;
        Vec3 at;
        bool wallBetween;
        bool aimed;
    };
    const Case cases[] = {
        {"straight ahead", {0, 1, 40}, false, true},
        {"ahead and well to the left", {-30, 1, 20}, false, true},
        {"behind the bus", {0, 1, -30}, false, false},
        {"level with the flank", {6, 1, 0}, false, false},
        {"past the cannon's range", {0, 1, 140}, false, false},
        {"ahead behind a wall", {0, 1, 40}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& e = enemy(c.at);
        GameObject* w = c.wallBetween ? &wall({0, 2, 25}, {20, 8, 1}) : nullptr;
        frames(2);
        EXPECT_EQ(aim->target().get(), c.aimed ? &e : nullptr);
        // Each case clears its own enemy and wall, or the next would find them still in the scene.
        engine.destroy(e);
        if (w) engine.destroy(*w);
        frames(1);
    }
}

TEST_F(Aim, LaysOnAtAGunsPaceAndLocksOnlyOnceItPointsThere) {
    GameObject& e = enemy({-30, 1, 30});
    frames(1);
    const float start = offAim(e);
    EXPECT_GT(start, 40.0f);
    EXPECT_FALSE(gun->lockedTarget()) << "no snap: the launcher waits for the barrel";
    frames(6);
    // Six frames at 60 a second are a tenth of a second, so the error should shrink by a tenth of
    // the rate.
    EXPECT_NEAR(start - offAim(e), aim->layOnDegPerSecond * 6 / 60.0f, 4.0f);
    frames(60);
    EXPECT_LT(offAim(e), 1.0f);
    // The wall spans z 2 to 22 at x = -12, and the line from the barrel to the car crosses there
    // at about z = 15.
    EXPECT_EQ(gun->lockedTarget().get(), &e);
    // Gone behind a wall: the lock drops at once and the barrel swings home.
    wall({-12, 2, 12}, {1, 8, 20});
    frames(2);
    EXPECT_FALSE(aim->target());
    EXPECT_FALSE(gun->lockedTarget());
    frames(60);
    const Vec3 nose = gun->gameObject().transform().forward();
    EXPECT_GT(glm::dot(nose, bus->transform().forward()), 0.999f);
}

// A car pinned against the flank is out of reach until the bus turns a little towards it.
TEST_F(Aim, AFlankPinnedCarComesIntoReachWithASmallTurn) {
    GameObject& e = enemy({3.5f, 1, -0.5f});
    frames(2);
    EXPECT_FALSE(aim->target());
    // The car starts 0.5 m behind the bus's centre line across; at 20 degrees it lies 3.5 * 0.34 -
    // 0.5 * 0.94, about 0.7 m, ahead of it. It is still behind the barrel, which must swing some
    // 144 degrees, hence the 90 frames.
    turnBus(20);
    frames(90);
    EXPECT_EQ(aim->target().get(), &e);
    EXPECT_LT(offAim(e), 1.0f);
    EXPECT_EQ(gun->lockedTarget().get(), &e);
}

}
}
