// What the level's scripts cost: one frame of a running level (the controller's health bar and
// pause key, the timer, a parking bar filling, four robot enemies), the same frame with the
// scripts' objects but no scripts, and an enemy shot down (hit, death hook, kill report with its
// floating score, wreck and removal).
#include <benchmark/benchmark.h>

#include <string>

#include "combat/DamageManager.h"
#include "combat/EnemyDead.h"
#include "combat/RobotHealthHooks.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/ParkingBar.h"
#include "gameplay/Timer.h"
#include "gameplay/TrelmPlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"
#include "support/StandInController.h"

namespace trelm {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmUpFrames = 30;
constexpr int kLevel = 20;  // the most robot enemies

struct LevelScene {
    explicit LevelScene(bool withScripts) {
        engine.log().setEcho(false);
        engine.service<StoreService>().store().setInt(keys::CurrentLevel, kLevel);
        engine.setBuildList({{"Level", [this, withScripts](Scene& s) { build(s, withScripts); }}});
        engine.loadSceneNow(0);
        engine.runFrame(kFrame);  // the level's set-up
        if (play) {
            play->StartLevel();
            play->timerScript->time = 1e9f;  // counts for the whole run without running out
        }
        for (int i = 0; i < kWarmUpFrames; ++i) engine.runFrame(kFrame);
    }

    GameObject& body(Scene& s, const char* name, bool withScripts) {
        GameObject& o = s.create(name);
        o.setTag(std::string(tags::Player));
        o.addComponent<BoxCollider>();
        o.addComponent<Rigidbody>().setUseGravity(false);
        if (withScripts) o.addComponent<DamageManager>();
        return o;
    }

    void build(Scene& s, bool withScripts) {
        GameObject& bus = body(s, "Bus", withScripts);
        GameObject& flyBus = body(s, "FlyBus", withScripts);
        flyBus.setActive(false);
        GameObject& robotEnemy = s.create("RobotEnemy");
        robotEnemy.setTag(std::string(tags::Enemy));
        robotEnemy.addComponent<CharacterHealth>();
        robotEnemy.addComponent<RobotHealthHooks>();
        robotEnemy.setActive(false);
        GameObject& starts = s.create(std::string(names::BikePos));
        for (int i = 0; i < 10; ++i) s.create("Start", &starts);
        s.create(std::string(names::TypingSound)).addComponent<AudioSource>();
        s.create(std::string(names::TimeAlert)).addComponent<AudioSource>();
        s.create(std::string(names::ControlsCanvas));
        GameObject& score = s.create("Score");
        score.addComponent<Text>().setText("+100");
        score.setActive(false);
        GameObject& bar = s.create("ParkingBar");
        bar.addComponent<Image>();
        s.create("Glow", &s.create("Frame", &bar)).addComponent<Image>();
        GameObject& inner = s.create("Inner", &bar);
        if (!withScripts) return;

        play = &test::addStandInController(s, bus, flyBus, score, [](int) { return Vec3(0); });
        play->robotEnemy = &robotEnemy;
        ParkingBar& parking = bar.addComponent<ParkingBar>();
        parking.speed = 1e-6f;  // fills for the whole run
        parking.inner = &inner;
    }

    Engine engine;
    TrelmPlay* play = nullptr;
};

// Errors would mean the frame measured a broken level, not a running one.
void count(benchmark::State& state, LevelScene& scene) {
    state.counters["errors"] = static_cast<double>(scene.engine.log().count(LogLevel::Error));
    state.counters["enemies"] = static_cast<double>(scene.engine.countWithTag(tags::Enemy));
}

void frame(benchmark::State& state, bool withScripts) {
    LevelScene scene(withScripts);
    for (auto _ : state) scene.engine.runFrame(kFrame);
    count(state, scene);
}

void BM_RunningLevelFrame(benchmark::State& state) { frame(state, true); }
void BM_SameObjectsNoScripts(benchmark::State& state) { frame(state, false); }

// Shot down by the player; the frame after carries the removal, the score clone and the wreck.
void BM_EnemyShotDown(benchmark::State& state) {
    LevelScene scene(true);
    Engine& engine = scene.engine;
    GameObject& wreck = engine.createObject("Wreck");
    wreck.addComponent<BoxCollider>();
    wreck.addComponent<Rigidbody>();
    wreck.setActive(false);
    GameObject* shooter = scene.play->mainPlayer.get();
    for (auto _ : state) {
        state.PauseTiming();
        GameObject& car = engine.createObject("EnemyCar");
        car.setTag(std::string(tags::Enemy));
        car.addComponent<BoxCollider>();
        car.addComponent<Rigidbody>().setUseGravity(false);
        DamageManager& health = car.addComponent<DamageManager>();
        health.Effect = &wreck;
        car.addComponent<EnemyDead>();
        engine.runFrame(kFrame);
        state.ResumeTiming();
        health.ApplyDamage(100, shooter);
        engine.runFrame(kFrame);
        state.PauseTiming();
        for (GameObject* o : engine.findAllWithTag(tags::Untagged))
            if (o->name() == "Wreck(Clone)" || o->name() == "Score(Clone)") engine.destroy(*o);
        engine.runFrame(kFrame);
        state.ResumeTiming();
    }
    count(state, scene);
    state.counters["kills"] = static_cast<double>(TrelmManager::Instance(engine).enemyKilled);
}

BENCHMARK(BM_RunningLevelFrame);
BENCHMARK(BM_SameObjectsNoScripts);
BENCHMARK(BM_EnemyShotDown);

}
}
