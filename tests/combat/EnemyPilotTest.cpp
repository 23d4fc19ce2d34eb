/*
 * Flies a computer-controlled jet against a scripted player in a physics world and judges it by
 * where it goes and how often it hits. The fixture lays the ground and a battle centre, then
 * playerAt() and jet() put the two opponents in; the pilot learns of the player through a hook
 * that reads the fixture's pointer. The tests advance time with steps(), 50 to the second, and
 * sample position, heading and the pilot's state in between. Hits gather in a shared list, so a
 * test that counts several rounds has to clear it itself.
 */
#include "combat/EnemyPilot.h"

#include <cmath>

#include "platform/packages/flight/Aircraft.h"
#include "platform/packages/flight/FlightMath.h"
#include "platform/packages/weapons/WeaponMath.h"
#include "platform/packages/weapons/WeaponsFixture.h"
#include "support/GameData.h"

namespace trelm::test {
namespace {

// Flies the player's stand-in round a level circle at a steady speed, as a player holding a turn would.
struct Circler : Script<Circler> {
    static constexpr const char* kTypeName = "Circler";
    void fixedUpdate() override {
        // A radius of zero leaves the body alone. Past this check the radius plays no part in the
        // steering, so the size of the circle comes from where the body is placed.
        if (radius <= 0.0f) return;
        const Vec3 off = gameObject().transform().position() - centre;
        // Crossing up with the level offset gives the tangent: from (150, 0, 0) off the centre it
        // points along -Z. The body must not stand straight above or below the centre, where there
        // is no level offset to normalise.
        const Vec3 along = glm::normalize(glm::cross(Vec3(0, 1, 0), Vec3(off.x, 0, off.z)));
        gameObject().requireComponent<Rigidbody>().setVelocity(along * speed);
    }
    Vec3 centre{0.0f};
    float radius = 0.0f;
    float speed = 25.0f;
};

class EnemyPilotTest : public WeaponsFixture {
protected:
    void SetUp() override {
        WeaponsFixture::SetUp();
        wall("Ground", Vec3(0, -1, 0), Vec3(6000, 2, 6000), "Scene");
        centre = &object("BattleCenter", Vec3(0, 100, 0));
        // The lambda reads the pointer when it is called, so playerAt() may run after SetUp() and
        // may later swap in another player.
        hooks().player = [this] { return player; };
    }

    EnemyPilot& jet(Vec3 at, int level = 1) {
        GameObject& o = object("EnemyJet", at);
        o.setTag("Enemy");
        o.addComponent<BoxCollider>().setSize(Vec3(8, 2, 9));
        o.addComponent<Rigidbody>().setMass(6000.0f);
        o.addComponent<Aircraft>();
        // The box is 9 m long and ends 4.5 m ahead of the jet's middle, so a gun at 5 m sits just
        // clear of the jet's own collider.
        GameObject& nose = object("Gun", at + Vec3(0, 0, 5), &o);
        GameObject& shot = shotTemplate("EnemyBullet", 250.0f);
        WeaponLauncher& gun = launcher(shot, Vec3(0.0f), &nose);
        gun.shotsPerSecond = 0.0f;
        auto& pilot = o.addComponent<EnemyPilot>();
        pilot.battleCenter = centre;
        pilot.setTuning(tuningFor(test::sourceContent()->kind("jet")->pilotSteps, level));
        return pilot;
    }
    GameObject& playerAt(Vec3 at) {
        player = &object("Player", at);
        player->setTag("Player");
        player->addComponent<BoxCollider>().setSize(Vec3(3, 3, 10));
        player->addComponent<Rigidbody>().setUseGravity(false);
        return *player;
    }
    // Matches by object name, so a player has to be called "Player", as playerAt() names it. The
    // count covers all hits since the list was last cleared.
    int hitsOnPlayer() const {
        int n = 0;
        for (const Hit& h : hits) n += h.object == "Player";
        return n;
    }

    GameObject* centre = nullptr;
    GameObject* player = nullptr;
};

class PilotFloorTest : public EnemyPilotTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PilotFloorTest, AGroundTargetGetsAttackRunsAndTheFixedFloorHoldsOutsideThem) {
    const bool fixedFloor = GetParam();
    playerAt(Vec3(0, 1.5f, 120));  // a bus on the road
    EnemyPilot& pilot = jet(Vec3(0, 110, -150));
    pilot.fixedFloor = fixedFloor;
    pilot.floorMargin = 15.0f;
    float lowest = 1e9f, lowestOutsideRuns = 1e9f;
    int runs = 0, upAgain = 0;
    bool wasDiving = false, chased = false;
    // 3000 steps make one minute of flight, which leaves room for a second run after the first
    // pull-up.
    for (int i = 0; i < 3000; ++i) {
        steps(1);
        const float y = pilot.gameObject().transform().position().y;
        lowest = glm::min(lowest, y);
        chased = chased || pilot.chasing();
        // Counts the step on which a dive begins, so a dive lasting many steps is still one run.
        if (pilot.diving() && !wasDiving) ++runs;
        wasDiving = pilot.diving();
        // Once a pull-up has climbed back out, the floor holds again until the next run.
        if (!pilot.diving() && !pilot.pullingUp()) lowestOutsideRuns = glm::min(lowestOutsideRuns, y);
        // Counts steps, not climbs: it grows while the pilot is still pulling up but already over
        // the floor.
        if (pilot.pullingUp() && y > pilot.floorHeight()) ++upAgain;
    }
    EXPECT_TRUE(chased);
    EXPECT_GE(runs, 2) << "it dives, pulls up and comes round again";
    EXPECT_GT(lowest, 1.5f + pilot.pullUpMetres * 0.5f) << "a run pulls up well over the player";
    EXPECT_LT(lowest, 1.5f + pilot.lowMetres + pilot.pullUpMetres + 10.0f) << "down after the player, under any floor, on a run";
    // With the floor free, lowestOutsideRuns is gathered but not judged, since the pilot is then
    // not held to that height.
    if (fixedFloor) {
        EXPECT_GT(upAgain, 0) << "each pull-up climbs back over the floor";
        EXPECT_GE(lowestOutsideRuns, pilot.floorHeight() - 0.01f) << "never below the floor but on a run";
    }
}

INSTANTIATE_TEST_SUITE_P(Floors, PilotFloorTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Fixed" : "Free"; });

TEST_F(EnemyPilotTest, ItCirclesTheCentreUntilThePlayerComesInRangeThenTurnsOnThePlayer) {
    GameObject& far = playerAt(Vec3(3000, 100, 0));
    EnemyPilot& pilot = jet(Vec3(40, 110, -60));
    const Transform& t = pilot.gameObject().transform();
    float nearest = 1e9f, farthest = 0.0f, low = 1e9f, high = -1e9f;
    float heading = 0.0f, turned = 0.0f;
    for (int i = 0; i < 3000; ++i) {
        steps(1);
        if (i < 1500) continue;  // settled onto the circle
        const Vec3 off = t.position() - centre->transform().position();
        const float r = glm::length(Vec3(off.x, 0, off.z));
        nearest = glm::min(nearest, r);
        farthest = glm::max(farthest, r);
        low = glm::min(low, t.position().y);
        high = glm::max(high, t.position().y);
        const float h = weapons::headingTo(Vec3(0.0f), t.forward());
        // The first sampled step has no earlier heading to compare with, so it just stores one.
        // Wrapping makes a turn from 179 to -179 degrees count as 2 rather than 358.
        if (i > 1500) turned += glm::abs(flight::wrap180(h - heading));
        heading = h;
    }
    EXPECT_FALSE(pilot.chasing());
    EXPECT_GT(nearest, pilot.orbitRadius - 25.0f);
    EXPECT_LT(farthest, pilot.orbitRadius + 25.0f);
    EXPECT_GT(low, 100.0f + pilot.orbitHeight - 10.0f);
    EXPECT_LT(high, 100.0f + pilot.orbitHeight + 10.0f);
    EXPECT_GT(turned, 180.0f) << "round and round, not parked on a heading";

    // The player appears off its right wing, within range, at its height (the wing dips in the
    // turn; a player well below would be a ground target, for an attack run).
    Vec3 wing = t.right();
    // Flattening the wing vector puts the player at the jet's own height however far the jet is
    // banked; normalising afterwards keeps the distance at 160 m.
    wing.y = 0.0f;
    far.transform().setPosition(t.position() + glm::normalize(wing) * 160.0f);
    const auto offNose = [&] { return weapons::angleBetween(t.forward(), far.transform().position() - t.position()); };
    EXPECT_GT(offNose(), 80.0f);
    steps(1);
    EXPECT_TRUE(pilot.chasing());
    for (int i = 0; i < 400; ++i) steps(1);
    EXPECT_LT(offNose(), 5.0f) << "nose on the player within eight seconds";
}

TEST_F(EnemyPilotTest, HarderLevelsHitAPlayerInATurnMoreOftenAndLevelOneRarely) {
    // Two minutes each: the player holds a turn round the centre, and the pilot starts from three
    // sides of it in turn.
    const int levels[] = {1, 10, 20};
    int landed[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        for (int side = 0; side < 3; ++side) {
            // Hits of the round before would otherwise be counted again, as landed adds up the
            // whole list after each round.
            hits.clear();
            GameObject& p = playerAt(Vec3(150, 100, 0));
            auto& turn = p.addComponent<Circler>();
            turn.centre = Vec3(0, 100, 0);
            turn.radius = 150.0f;
            turn.speed = 22.0f;
            // In radians, so the three starts lie about 0, 120 and 241 degrees round a 180 m ring
            // about the player's own start. Side 0 gives x = 330, z = 0; side 1 gives about x =
            // 59, z = 155.
            const float a = static_cast<float>(side) * 2.1f;
            EnemyPilot& pilot = jet(Vec3(150 + 180 * std::cos(a), 110, 180 * std::sin(a)), levels[k]);
            for (int i = 0; i < 2000; ++i) steps(1);
            landed[k] += hitsOnPlayer();
            engine.destroy(pilot.gameObject());
            engine.destroy(p);
            steps(1);
        }
        RecordProperty("hitsInTwoMinutesLevel" + std::to_string(levels[k]), landed[k]);
    }
    EXPECT_LE(landed[0], 10) << "level 1 lets a new player live";
    EXPECT_GT(landed[1], landed[0]);
    EXPECT_GT(landed[2], landed[1]);
    EXPECT_GE(landed[2], 100) << "level 20 is a real threat";
    // The max keeps the ratio meaningful when level 1 lands nothing: 0 hits still ask for 5 here,
    // and 8 hits ask for 40.
    EXPECT_GE(landed[2], 5 * glm::max(landed[0], 1));
}

}
}
