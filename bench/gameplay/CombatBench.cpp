// Level 20 in full combat, headless: the combat prefabs over a ground with the city's traffic,
// four enemy cars, four jets and four robots alive and firing at the bus (their health so high
// nothing dies), and the player's rounds topped up so that at least 50 projectiles are in flight
// every frame. Prints frames per wall-second, the physics step's share of a frame (timed between
// two stamp systems either side of the physics world) and the rest of the frame (the scripts, the
// kits and the engine's own passes) as a ratio to it; then the same world with the combat scripts
// and kits switched off, so the difference is what combat itself costs.
//
//   build/test/bench/combat_bench [FRAMES]      (taskset -c 0 for one core)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "combat/DamageManager.h"
#include "gameplay/GameplayNames.h"
#include "gameplay/Timer.h"
#include "gameplay/TrelmPlay.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/packages/weapons/Projectile.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/CityTraffic.h"
#include "scenes/CombatPrefabs.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/ModelKit.h"
#include "state/StoredKeys.h"
#include "support/StandInController.h"

namespace trelm {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kLevel = 20;
constexpr std::size_t kInFlight = 50;
constexpr int kTrafficCars = 20;

// Stamps the time on either side of the physics world's step.
class Stamp : public EngineSystem {
public:
    Stamp(SystemPlace place, Clock::time_point& mark, double* total) : place_(place), mark_(mark), total_(total) {}
    SystemPlace place() const override { return place_; }
    void physicsStep(Engine&, double) override {
        const Clock::time_point now = Clock::now();
        if (total_) *total_ += std::chrono::duration<double>(now - mark_).count();
        else mark_ = now;
    }

private:
    SystemPlace place_;
    Clock::time_point& mark_;
    double* total_;
};

struct CombatWorld {
    CombatWorld() {
        engine.log().setEcho(false);
        engine.service<StoreService>().store().setInt(keys::CurrentLevel, kLevel);
        engine.setBuildList({{"Level", [this](Scene& s) { build(s); }}});
        engine.loadSceneNow(0);
        engine.runFrame(kFrame);
        play->StartLevel();
        play->timerScript->time = 1e9f;
        engine.runFrame(kFrame);
        damage(*bus).HP = 1 << 30;
        const Vec3 at = bus->transform().position();
        for (int i = 0; i < 4; ++i) {
            const float side = static_cast<float>(i) * 1.5708f;
            place(*combat.enemyCar, at + Vec3(std::cos(side) * 35.0f, 0.5f, std::sin(side) * 35.0f));
            place(*combat.enemyJet, Vec3(std::cos(side) * 120.0f, 60.0f, 100 + std::sin(side) * 120.0f));
        }
        engine.runFrame(kFrame);
        for (GameObject* e : engine.findAllWithTag(tags::Enemy)) {
            if (auto* d = e->getComponent<DamageManager>()) d->HP = 1 << 30;
            if (auto* h = e->getComponent<CharacterHealth>()) h->maxHealth = h->health = 1e9f;
        }
    }

    static DamageManager& damage(GameObject& o) { return o.requireComponent<DamageManager>(); }
    void place(GameObject& model, Vec3 at) { engine.instantiate(model, at, Quat(1, 0, 0, 0)).setActive(true); }

    void build(Scene& s) {
        GameObject& ground = s.create("Ground");
        ground.setTag("Scene");
        ground.transform().setPosition({0, -1, 0});
        ground.addComponent<BoxCollider>().setSize({2000, 2, 2000});
        // The city's traffic, as every level has it: twenty cars driving the streets.
        GameObject& camera = s.create("Camera");
        camera.transform().setPosition({-6, 40, -50});
        CityTraffic::build(s, models, ModelKit::cityLayout(7, 4, 4), kTrafficCars).setParent(&camera, false);
        bus = &s.create("Bus");
        bus->setTag(std::string(tags::Player));
        bus->transform().setPosition({0, 2, 0});
        bus->addComponent<BoxCollider>().setSize({2.6f, 3.2f, 11});
        bus->addComponent<Rigidbody>().setUseGravity(false);
        bus->addComponent<DamageManager>();
        GameObject& flyBus = s.create("FlyBus");
        flyBus.setTag(std::string(tags::Player));
        flyBus.addComponent<BoxCollider>();
        flyBus.addComponent<Rigidbody>().setUseGravity(false);
        flyBus.addComponent<DamageManager>();
        flyBus.setActive(false);
        GameObject& starts = s.create(std::string(names::BikePos));
        for (int i = 0; i < 10; ++i) s.create("Start", &starts).transform().setPosition({0, 2, 0});
        s.create(std::string(names::TypingSound)).addComponent<AudioSource>();
        s.create(std::string(names::TimeAlert)).addComponent<AudioSource>();
        s.create(std::string(names::ControlsCanvas));
        GameObject& score = s.create("Score");
        score.addComponent<Text>().setText("+100");
        score.setActive(false);

        play = &test::addStandInController(s, *bus, flyBus, score, [](int k) {
            return Vec3(-30.0f + 20.0f * static_cast<float>(k), 0.5f, 40);
        });
        GameObject& centre = s.create("BattleCenter");
        centre.transform().setPosition({0, 60, 100});
        CombatWiring w;
        w.play = play;
        w.buses = {bus};
        w.flyBus = &flyBus;
        w.robot = play->robot.get();
        w.battleCenter = &centre;
        w.models = &models;
        w.roadPoints = {{0, 0.5f, -90}, {90, 0.5f, 0}, {0, 0.5f, 90}, {-90, 0.5f, 0}};
        combat = addLevelCombat(s, w);
    }

    // Tops the projectiles in flight up to 50 with player rounds at the enemies.
    void topUp() {
        const std::size_t flying = engine.findObjectsOfType<Projectile>().size();
        if (flying >= kInFlight) return;
        const std::vector<GameObject*> enemies = engine.findAllWithTag(tags::Enemy);
        const Vec3 from = bus->transform().position() + Vec3(0, 3, 0);
        for (std::size_t i = flying; i < kInFlight; ++i) {
            const Vec3 to = enemies.empty() ? from + Vec3(0, 10, 100) : enemies[i % enemies.size()]->transform().position();
            GameObject& shot = engine.instantiate(*combat.playerRound, from, Quat(1, 0, 0, 0));
            auto& p = shot.requireComponent<Projectile>();
            p.owner = bus;
            p.launch(glm::normalize(to - from + Vec3(0, 1, 0)) * p.speed, {});
            shot.setActive(true);
        }
    }

    Engine engine;
    ModelSpawner models;
    TrelmPlay* play = nullptr;
    GameObject* bus = nullptr;
    LevelCombat combat;
};

struct Run {
    double seconds = 0, physics = 0;
    std::size_t minInFlight = 1u << 30, enemies = 0, errors = 0;
    int enemyShots = 0, busHit = 0;
};

Run run(int frames, bool combatOn) {
    CombatWorld world;
    Engine& engine = world.engine;
    if (!combatOn) {
        // The same objects, with every combat script and kit component switched off.
        for (GameObject* e : engine.findAllWithTag(tags::Enemy))
            for (Component* c : e->getComponentsInChildren<Component>())
                if (auto* s = dynamic_cast<ScriptBase*>(c)) s->setEnabled(false);
    }
    Clock::time_point mark;
    Run r;
    Stamp before(SystemPlace::Ui, mark, nullptr), after(SystemPlace::Tweens, mark, &r.physics);
    engine.addSystem(before);
    engine.addSystem(after);
    for (int i = 0; i < 300; ++i) engine.runFrame(kFrame);  // traffic spreads out, the fight gets going
    r.physics = 0;
    for (int i = 0; i < frames; ++i) {
        if (combatOn) world.topUp();
        if (combatOn) r.minInFlight = std::min(r.minInFlight, engine.findObjectsOfType<Projectile>().size());
        const Clock::time_point t0 = Clock::now();
        engine.runFrame(kFrame);
        r.seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    r.enemies = engine.countWithTag(tags::Enemy);
    for (GameObject* e : engine.findAllWithTag(tags::Enemy))
        for (const WeaponLauncher* w : e->getComponentsInChildren<WeaponLauncher>()) r.enemyShots += w->shotsFired();
    r.busHit = (1 << 30) - CombatWorld::damage(*world.bus).HP;
    r.errors = engine.log().count(LogLevel::Error);
    engine.removeSystem(before);
    engine.removeSystem(after);
    return r;
}

}
}

int main(int argc, char** argv) {
    using namespace trelm;
    const int frames = argc > 1 ? std::atoi(argv[1]) : 3000;
    const Run on = run(frames, true);
    const Run off = run(frames, false);
    const double perFrame = on.seconds / frames * 1e3, physics = on.physics / frames * 1e3;
    const double offFrame = off.seconds / frames * 1e3, offPhysics = off.physics / frames * 1e3;
    std::printf("level %d in full combat, %d frames at 1/60 s, headless\n", kLevel, frames);
    std::printf("  enemies alive %zu, projectiles in flight at least %zu, errors %zu\n", on.enemies, on.minInFlight, on.errors);
    std::printf("  enemy shots %d, damage taken by the bus %d\n", on.enemyShots, on.busHit);
    std::printf("  frames per wall-second   %.0f\n", frames / on.seconds);
    std::printf("  frame %.3f ms, physics step %.3f ms, rest %.3f ms: rest / physics = %.2f\n", perFrame, physics,
                perFrame - physics, (perFrame - physics) / physics);
    std::printf("combat switched off: frame %.3f ms, physics %.3f ms\n", offFrame, offPhysics);
    const double combatCost = (perFrame - physics) - (offFrame - offPhysics);
    std::printf("  combat scripts and kits %.3f ms a frame = %.2f of the physics step\n", combatCost, combatCost / physics);
    return on.errors == 0 ? 0 : 1;
}
