/*
 * Checks when a launcher may fire, where its shots start and whom they belong to, and how a
 * controller picks one launcher among several. Firing is tried through direct calls, a call by
 * name and calls repeated frame after frame. The seeking test also follows the lock as it passes
 * between targets. Locks and rate limits move on with engine frames, so the tests run a frame
 * between changing a setting and reading its effect.
 */
#include "platform/packages/weapons/WeaponLauncher.h"

#include "platform/core/Log.h"
#include "platform/packages/weapons/WeaponController.h"
#include "platform/packages/weapons/WeaponsFixture.h"

namespace trelm::test {
namespace {

class WeaponLauncherTest : public WeaponsFixture {
protected:
    // Calls `fire` once a frame for `frames` frames of 1/60 s; returns how many times it fired.
    int fireEachFrame(const std::function<bool()>& fire, int frames) {
        int fired = 0;
        for (int i = 0; i < frames; ++i) {
            // The frame runs before the call, so the time since the last shot has already grown
            // when the launcher is asked.
            engine.runFrame(1.0 / 60.0);
            fired += fire();
        }
        return fired;
    }
};

TEST_F(WeaponLauncherTest, TheControllerFiresTheWeaponAtItsCurrentIndex) {
    GameObject& shot = shotTemplate();
    GameObject& bus = object("FlyBus", Vec3(0, 50, 0));
    bus.addComponent<Rigidbody>().setUseGravity(false);
    GameObject& cannonAt = object("Cannon", Vec3(0, 50, 2), &bus);
    GameObject& rackAt = object("Rack", Vec3(0, 50, 2), &bus);
    WeaponLauncher& cannon = launcher(shot, Vec3(0.0f), &cannonAt);
    WeaponLauncher& rack = launcher(shot, Vec3(0.0f), &rackAt);
    cannon.shotsPerSecond = rack.shotsPerSecond = 0.0f;
    auto& weapons = bus.addComponent<WeaponController>();  // finds its launchers below it, in order
    ASSERT_EQ(weapons.weapons.size(), 2u);

    weapons.currentWeapon = 1;
    EXPECT_TRUE(weapons.Fire());
    EXPECT_EQ(rack.shotsFired(), 1);
    EXPECT_EQ(cannon.shotsFired(), 0);
    weapons.currentWeapon = 0;
    // Firing by name has to reach the same launcher and give back the same result as the direct
    // call above.
    EXPECT_TRUE(weapons.call("Fire"));
    EXPECT_EQ(cannon.shotsFired(), 1);
    EXPECT_EQ(rack.shotsFired(), 1);

    // An index past the list is a content error, logged, and nothing fires.
    for (int bad : {2, -1}) {
        // Cleared for each index, so the count of one error belongs to this index alone.
        engine.log().clear();
        weapons.currentWeapon = bad;
        EXPECT_FALSE(weapons.call("Fire"));
        EXPECT_EQ(engine.log().count(LogLevel::Error), 1u) << bad;
    }
    EXPECT_EQ(cannon.shotsFired() + rack.shotsFired(), 2);

    // The shots belong to the bus: the body the launchers ride on.
    steps(1);
    // The launchers sit on child objects without a body of their own, so the owner is the bus and
    // not the cannon or the rack.
    for (Projectile* p : engine.findObjectsOfType<Projectile>()) EXPECT_EQ(p->owner.get(), &bus);
}

TEST_F(WeaponLauncherTest, FireRateAndAmmunitionLimitShots) {
    GameObject& shot = shotTemplate();
    WeaponLauncher& gun = launcher(shot, Vec3(0, 10, 0));
    gun.shotsPerSecond = 5.0f;
    // Five a second is one shot per 0.2 s, or 12 frames: frames 1, 13, 25, 37 and 49 fire, and the
    // sixth would fall on frame 61.
    EXPECT_EQ(fireEachFrame([&] { return gun.Fire(); }, 60), 5) << "five a second, held down";
    EXPECT_EQ(gun.ammo, 100) << "infinite ammunition is not counted down";

    gun.infiniteAmmo = false;
    gun.ammo = 3;
    gun.shotsPerSecond = 0.0f;
    EXPECT_EQ(fireEachFrame([&] { return gun.Fire(); }, 10), 3);
    EXPECT_EQ(gun.ammo, 0);
    EXPECT_FALSE(gun.ready());
    // Five shots at the limited rate plus the three rounds of counted ammunition.
    EXPECT_EQ(gun.shotsFired(), 8);
}

TEST_F(WeaponLauncherTest, ADisabledLauncherOrOneOnAnInactiveObjectDoesNotFire) {
    GameObject& shot = shotTemplate();
    WeaponLauncher& gun = launcher(shot, Vec3(0, 10, 0));
    gun.shotsPerSecond = 0.0f;
    // Both ways of firing are tried, since each has to respect the switch.
    gun.setEnabled(false);
    EXPECT_FALSE(gun.Fire());
    EXPECT_FALSE(gun.fireToward(Vec3(1, 0, 0)));
    gun.setEnabled(true);
    gun.gameObject().setActive(false);
    EXPECT_FALSE(gun.Fire());
    gun.gameObject().setActive(true);
    EXPECT_TRUE(gun.Fire());
    steps(1);
    // Three calls were refused and one accepted, so a count of one also shows that a refused call
    // leaves no projectile behind.
    EXPECT_EQ(inFlight(), 1u) << "only the shot fired while on";
}

TEST_F(WeaponLauncherTest, ShotsLeaveTheMuzzlesInTurnAlongTheirNoses) {
    GameObject& shot = shotTemplate();
    GameObject& jet = object("Jet", Vec3(0, 50, 0));
    GameObject& left = object("Left", Vec3(-3, 50, 1), &jet);
    GameObject& right = object("Right", Vec3(3, 50, 1), &jet);
    // A quarter turn to the right points this muzzle along +X, so its shot can be told from the
    // left one by direction as well as by place.
    right.transform().setEulerAngles(Vec3(0, 90, 0));
    WeaponLauncher& gun = launcher(shot, Vec3(0.0f), &jet);
    gun.shotsPerSecond = 0.0f;
    gun.muzzles = {&left, &right};
    gun.muzzleFlash = true;
    std::vector<Vec3> starts, directions;
    // Three shots from two muzzles show the turn going back to the first one.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(gun.Fire());
        // A frame of zero length starts the shot without moving it, which is why the start
        // positions can be compared exactly below.
        engine.runFrame(0.0);
    }
    for (Projectile* p : engine.findObjectsOfType<Projectile>()) {
        starts.push_back(p->gameObject().transform().position());
        directions.push_back(glm::normalize(p->velocity()));
    }
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0], Vec3(-3, 50, 1));
    EXPECT_EQ(starts[1], Vec3(3, 50, 1));
    EXPECT_EQ(starts[2], Vec3(-3, 50, 1));
    EXPECT_NEAR(directions[0].z, 1.0f, 1e-5f);
    EXPECT_NEAR(directions[1].x, 1.0f, 1e-5f);
    EXPECT_FALSE(shot.activeSelf()) << "the template stays as it was";
}

TEST_F(WeaponLauncherTest, SeekingLocksTheNearestTargetInTheConeAndShotsHomeOnIt) {
    GameObject& shot = shotTemplate("Bullet", 120.0f);
    shot.getComponent<Projectile>()->homingTurnRate = 120.0f;
    WeaponLauncher& gun = launcher(shot, Vec3(0, 20, 0));
    gun.shotsPerSecond = 0.0f;
    // Near is about 93 m away. Behind at 30 m, Wide at 85 m and Friend at 30 m less than Far's
    // reach are ruled out by angle or tag, while Far is ruled out by distance alone.
    GameObject& behind = wall("Behind", Vec3(0, 20, -30), Vec3(3), "Enemy");
    GameObject& far = wall("Far", Vec3(0, 20, 200), Vec3(3), "Enemy");
    GameObject& wide = wall("Wide", Vec3(60, 20, 60), Vec3(3), "Enemy");   // 45 degrees off
    GameObject& near = wall("Near", Vec3(25, 20, 90), Vec3(3), "Enemy");   // 15.5 degrees off
    wall("Friend", Vec3(0, 20, 50), Vec3(3), "Player");                    // not a tag it seeks
    (void)behind, (void)far, (void)wide;
    std::vector<std::string> locks;
    hooks().lockChanged = [&](WeaponLauncher&, GameObject* t) { locks.push_back(t ? t->name() : "none"); };

    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(gun.lockedTarget(), nullptr) << "not seeking";
    gun.seeking = true;
    // The lock is worked out during a frame, so setting the flag has no effect until one has run.
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(gun.lockedTarget().get(), &near);

    ASSERT_TRUE(gun.Fire());
    for (int i = 0; i < 100 && hits.empty(); ++i) steps(1);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].object, "Near") << "the shot left straight ahead and turned onto its target";

    // The target gone, the lock passes to the next nearest in the cone.
    engine.destroy(near);
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(gun.lockedTarget().get(), &far);
    gun.seeking = false;
    engine.runFrame(1.0 / 60.0);
    EXPECT_EQ(gun.lockedTarget(), nullptr);
    // No "none" stands between Near and Far: the lock passes straight to the next target within
    // one frame.
    EXPECT_EQ(locks, (std::vector<std::string>{"Near", "Far", "none"}));

    // Without the lock the same shot flies straight past where the target was.
    hits.clear();
    GameObject& again = wall("Again", Vec3(25, 20, 90), Vec3(3), "Enemy");
    (void)again;
    ASSERT_TRUE(gun.Fire());
    for (int i = 0; i < 200 && inFlight() > 0; ++i) steps(1);
    // Friend stands in the straight path and may well be hit, so the check asks only that the
    // target off to the side is not.
    for (const Hit& h : hits) EXPECT_NE(h.object, "Again");
}

}
}
