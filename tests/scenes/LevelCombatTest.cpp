// The real level: the bus the player drives and the enemies the spawners send, as built for play.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/DamageManager.h"
#include "combat/ImpactDamage.h"
#include "platform/input/Actions.h"
#include "platform/physics/Collider.h"
#include "combat/OnHitPlayer.h"
#include "combat/Spawner.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/packages/carphysics/CarController.h"
#include "platform/packages/carphysics/EnemyDriver.h"
#include "combat/EnemyPilot.h"
#include "platform/packages/weapons/Gunner.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/store/StoreService.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "scenes/StoredSettings.h"
#include "support/GameData.h"
#include "state/StoredKeys.h"
#include "state/Tags.h"

namespace trelm {
namespace {

constexpr int kLevelScene = 4;


class RealLevel : public ::testing::Test {
protected:
    RealLevel() {
        engine.log().setEcho(false);
        engine.service<Input>();
        engine.service<UiSystem>();
        engine.service<Renderer>();
        engine.service<PhysicsWorld>();
        test::useSourceContent(engine);
        engine.setBuildList(withStoredSettings(buildList()));
    }
    void play(int level) {
        engine.service<StoreService>().store().setInt(keys::CurrentLevel, level);
        engine.loadSceneNow(kLevelScene);
        frames(2);
        controller().StartLevel();
        frames(2);
        for (Spawner* s : engine.findObjectsOfType<Spawner>()) s->setEnabled(false);
        // Only the enemies a test places fight.
        for (GameObject* e : engine.findAllWithTag(tags::Enemy)) engine.destroy(*e);
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60.0);
    }
    TrelmPlay& controller() { return *TrelmPlay::trelmPlayScript(engine); }
    GameObject& bus() { return *controller().mainPlayer; }
    // The level's template of an enemy with brain T (switched off, as the spawners keep it).
    template <class T>
    GameObject& model() {
        GameObject* found = nullptr;
        engine.forEachObject([&](GameObject& o) {
            if (!found && o.getComponent<T>() && !o.activeSelf()) found = &o;
        });
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // A copy of the level's enemy car `metres` ahead of the bus, facing it.
    GameObject& carAhead(float metres) {
        GameObject* model = &this->model<EnemyDriver>();
        const Transform& t = bus().transform();
        GameObject& car = engine.instantiate(*model, t.position() + t.forward() * metres + Vec3(0, 0.5f, 0),
                                             t.rotation() * quatFromEuler(Vec3(0, 180, 0)));
        car.setActive(true);
        frames(1);
        car.requireComponent<Gunner>().setEnabled(false);  // only its ram hurts
        frames(30);  // a round it fired before that lands first
        return car;
    }
    Engine engine;
};

TEST_F(RealLevel, AnEnemyCarRamsTheRealBus) {
    play(1);
    DamageManager& health = bus().requireComponent<DamageManager>();
    GameObject& car = carAhead(30);
    const int ram = car.requireComponent<OnHitPlayer>().Damage;
    const int full = health.HP;
    int rams = 0, last = full;
    float farthestAfterARam = 0;
    for (int i = 0; i < 20 * 60; ++i) {
        frames(1);
        if (health.HP < last) {
            EXPECT_EQ(last - health.HP, ram) << "one contact, one ram's damage";
            ++rams, last = health.HP;
        }
        if (rams > 0)
            farthestAfterARam = std::max(farthestAfterARam, glm::length(car.transform().position() - bus().transform().position()));
    }
    EXPECT_GE(rams, 3) << "a car that reaches the bus hits it, backs off and comes again";
    EXPECT_GT(farthestAfterARam, 12.0f) << "it backs off rather than pinning the bus (8 m apart, centre to centre, touching)";
}

// Level 11's cars once stalled against the buildings between them and the bus. A car one street
// over, with a block in between, finds its way round by the roads and reaches the bus.
TEST_F(RealLevel, ACarWithABlockBetweenItAndTheBusFindsItsWayRoundByTheRoads) {
    play(11);
    bus().transform().setPosition({-60, 0.6f, -84});
    bus().transform().setEulerAngles({0, 0, 0});
    bus().requireComponent<CarController>().setHandbrake(true);
    frames(30);
    const Vec3 busAt = bus().transform().position();
    GameObject& car = engine.instantiate(model<EnemyDriver>(), Vec3(0, 0.5f, -84), quatFromEuler(Vec3(0, -90, 0)));
    car.setActive(true);
    frames(1);
    car.requireComponent<Gunner>().setEnabled(false);
    auto& driver = car.requireComponent<EnemyDriver>();
    DamageManager& health = bus().requireComponent<DamageManager>();
    const int full = health.HP;
    bool tookTheRoads = false;
    float nearest = 1e9f;
    int frame = 0;
    for (; frame < 40 * 60 && health.HP == full; ++frame) {
        frames(1);
        tookTheRoads = tookTheRoads || driver.onRoads();
        nearest = std::min(nearest, glm::length(car.transform().position() - busAt));
    }
    EXPECT_TRUE(tookTheRoads) << "the straight way runs through the block";
    EXPECT_LT(health.HP, full) << "it reached the bus and rammed it; nearest " << nearest << " m";
    EXPECT_LT(frame, 30 * 60) << "within half a minute";
}

// The real flying bus, flown at full speed into one of the city's buildings through its controls,
// takes the crash rule's damage, with the building as the killer.
TEST_F(RealLevel, TheFlyingBusFlownIntoABuildingCrashes) {
    play(1);
    controller().ChangeMode("fly");
    frames(2);
    GameObject& fly = bus();
    auto& health = fly.requireComponent<DamageManager>();
    health.HP = 100000;
    // Over the street, a few metres up, nose to the buildings on its east side.
    fly.transform().setPosition({-60, 8, -84});
    fly.transform().setEulerAngles({0, 90, 0});
    const auto wall = engine.service<PhysicsWorld>().raycast(Vec3(-58, 9.5f, -84), Vec3(1, 0, 0), 60, QueryTriggers::Ignore);
    ASSERT_TRUE(wall && !wall->rigidbody && wall->collider->gameObject().compareTag(tags::Scene)) << "a building ahead";
    Input& in = engine.service<Input>();
    in.setButton(Actions::Forward, "test", true);
    float fastest = 0;
    for (int i = 0; i < 10 * 60 && health.HP == 100000; ++i) {
        frames(1);
        fastest = std::max(fastest, fly.requireComponent<Rigidbody>().velocity().x);
    }
    in.releaseSource("test");
    const int dealt = 100000 - health.HP;
    RecordProperty("damage", dealt);
    RecordProperty("speed_mm_per_s", static_cast<int>(fastest * 1000));
    EXPECT_GT(dealt, 0) << "it met the building at up to " << fastest << " m/s";
    EXPECT_NEAR(dealt, fly.requireComponent<ImpactDamage>().damageFor(fastest), 150) << "in step with the speed it met it at";
}

TEST_F(RealLevel, AJetDivesOnTheBusOnTheRoadAndPullsUpClearOfIt) {
    play(11);
    DamageManager& health = bus().requireComponent<DamageManager>();
    // The bus on the quay road, the jet coming in high over the harbour: among the towers the
    // runs wait for a clear way down, which this test is not about.
    const Vec3 start(-36, 0.6f, -120);
    bus().transform().setPosition(start);
    bus().transform().setEulerAngles({0, 90, 0});
    frames(30);
    GameObject& jet = engine.instantiate(model<EnemyPilot>(), start + Vec3(0, 60, -300), quatFromEuler(Vec3(0, 0, 0)));
    jet.setActive(true);
    auto& pilot = jet.requireComponent<EnemyPilot>();
    const int full = health.HP;
    float lowest = 1e9f;
    int runs = 0;
    bool wasDiving = false;
    for (int i = 0; i < 60 * 60 && jet.compareTag(tags::Enemy); ++i) {
        frames(1);
        lowest = std::min(lowest, jet.transform().position().y - bus().transform().position().y);
        if (pilot.diving() && !wasDiving) ++runs;
        wasDiving = pilot.diving();
    }
    EXPECT_TRUE(jet.compareTag(tags::Enemy)) << "it did not fly into the city";
    EXPECT_LT(health.HP, full) << "its runs hit the bus";
    EXPECT_GT(health.HP, full / 2) << "a threat, not a wall of fire";
    EXPECT_GE(runs, 2) << "it comes round for another run";
    EXPECT_GT(lowest, pilot.pullUpMetres * 0.5f) << "it pulls up well over the bus";
}

}
}
