// One 50 Hz frame of an air battle: 10 enemy pilots with their launchers chasing a circling
// player over a street, and 50 projectiles kept in flight, against the same bodies with no kit
// moving them. Each run also times the physics step inside its frames on its own, so the kit's
// share of a frame reads as the frame less the physics step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "combat/EnemyPilot.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/flight/FlightKit.h"
#include "platform/packages/weapons/WeaponsKit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameData.h"

namespace trelm {
namespace {

constexpr int kPilots = 10;
constexpr std::size_t kProjectiles = 50;
constexpr double kStep = 0.02;
constexpr int kWarmUpFrames = 150;

using Clock = std::chrono::steady_clock;

// Stamps the moment its physics phase runs; one goes in before the physics world, one after.
struct Stamp : EngineSystem {
    // At the physics world's own place: joining before or after it puts the stamp on either side.
    SystemPlace place() const override { return SystemPlace::Physics; }
    void physicsStep(Engine&, double) override { at = Clock::now(); }
    Clock::time_point at;
};

struct Battle {
    explicit Battle(bool withKit) {
        engine.log().setEcho(false);
        engine.addSystem(before);
        engine.service<PhysicsWorld>();
        engine.addSystem(after);
        box(Vec3(0, -1, 0), Vec3(2000, 2, 2000), "Scene");
        for (int side : {-1, 1})
            for (int i = 0; i < 20; ++i) box(Vec3(side * 30.0f, 10, i * 25.0f - 250.0f), Vec3(12, 20, 12), "Scene");

        player = &engine.createObject("Player");
        player->setTag("Player");
        player->transform().setPosition(Vec3(150, 60, 0));
        player->addComponent<BoxCollider>().setSize(Vec3(2.5f, 3, 10));
        Rigidbody& pb = player->addComponent<Rigidbody>();
        pb.setMass(8000);
        pb.setUseGravity(false);
        pb.setFreezeRotation(true);

        GameObject& centre = engine.createObject("BattleCenter");
        centre.transform().setPosition(Vec3(0, 70, 0));
        round = &engine.createObject("Round");
        round->setTag("EnemyBullet");
        auto& p = round->addComponent<Projectile>();
        p.lifeSeconds = 2.0f;
        p.tracerLength = 6.0f;
        round->setActive(false);
        engine.service<CombatHooks>().player = [this] { return player; };

        for (int i = 0; i < kPilots; ++i) {
            const float a = static_cast<float>(i) * 0.628f;
            GameObject& o = engine.createObject("EnemyJet");
            o.setTag("Enemy");
            o.transform().setPosition(Vec3(200 * std::cos(a), 70 + static_cast<float>(i), 200 * std::sin(a)));
            o.addComponent<BoxCollider>().setSize(Vec3(8, 2, 9));
            Rigidbody& rb = o.addComponent<Rigidbody>();
            rb.setMass(6000);
            if (withKit) {
                o.addComponent<Aircraft>();
                auto& gun = o.addComponent<WeaponLauncher>();
                gun.projectile = round;
                gun.targetTags = {"Player"};
                gun.seeking = true;
                o.addComponent<EnemyPilot>().battleCenter = &centre;
                o.getComponent<EnemyPilot>()->setTuning(tuningFor(test::sourceContent()->kind("jet")->pilotSteps, 20));
            } else {
                rb.setUseGravity(false);
                rb.setFreezeRotation(true);
                rb.setVelocity(Vec3(-std::sin(a), 0, std::cos(a)) * 30.0f);
            }
        }
        if (withKit) {
            GameObject& t = engine.createObject("Battery");
            t.transform().setPosition(Vec3(0, 2, 0));
            battery = &t.addComponent<WeaponLauncher>();
            battery->projectile = round;
            battery->shotsPerSecond = 0.0f;
            battery->muzzleFlash = false;
        }
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
    }
    void box(Vec3 centre, Vec3 size, const char* tag) {
        GameObject& o = engine.createObject("Street");
        o.setTag(tag);
        o.transform().setPosition(centre);
        o.addComponent<BoxCollider>().setSize(size);
    }
    std::size_t inFlight() const {
        std::size_t n = 0;
        for (Projectile* p : engine.findObjectsOfType<Projectile>()) n += !p->spent();
        return n;
    }
    void frame() {
        // The player holds a wide turn; the battery tops the shots in the air up to fifty.
        const Vec3 at = player->transform().position();
        player->getComponent<Rigidbody>()->setVelocity(glm::normalize(glm::cross(Vec3(0, 1, 0), Vec3(at.x, 0, at.z))) * 30.0f);
        if (battery) {
            for (std::size_t n = inFlight(); n < kProjectiles; ++n) {
                const float a = static_cast<float>(engine.random().range(0.0f, 6.283f));
                battery->fireToward(Vec3(std::cos(a), engine.random().range(0.02f, 0.4f), std::sin(a)));
            }
        }
        const auto start = Clock::now();
        before.at = after.at = start;
        engine.runFrame(kStep);
        const auto end = Clock::now();
        frameSeconds += std::chrono::duration<double>(end - start).count();
        physicsSeconds += std::chrono::duration<double>(after.at - before.at).count();
        ++frames;
    }

    Stamp before, after;  // outlive the engine, which tells its systems when it ends
    Engine engine;
    GameObject* player = nullptr;
    GameObject* round = nullptr;
    WeaponLauncher* battery = nullptr;
    double frameSeconds = 0, physicsSeconds = 0;
    int frames = 0;
};

void report(benchmark::State& state, Battle& b) {
    b.frameSeconds = b.physicsSeconds = 0;
    b.frames = 0;
    for (auto _ : state) b.frame();
    state.counters["frame_us"] = b.frameSeconds / b.frames * 1e6;
    state.counters["physics_us"] = b.physicsSeconds / b.frames * 1e6;
    state.counters["rest_us"] = (b.frameSeconds - b.physicsSeconds) / b.frames * 1e6;
    state.counters["in_flight"] = static_cast<double>(b.inFlight());
}

void BM_AirBattleFrame(benchmark::State& state) {
    Battle b(true);
    report(state, b);
    int chasing = 0;
    for (EnemyPilot* p : b.engine.findObjectsOfType<EnemyPilot>()) chasing += p->chasing();
    state.counters["chasing"] = chasing;
}

void BM_SameBodiesWithoutKit(benchmark::State& state) {
    Battle b(false);
    report(state, b);
}

BENCHMARK(BM_AirBattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(1500);
BENCHMARK(BM_SameBodiesWithoutKit)->Unit(benchmark::kMicrosecond)->Iterations(1500);

}
}
