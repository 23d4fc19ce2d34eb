// One frame of one fixed step with 10 walking characters and 5 flying aircraft in a small
// street (ground, kerbs and blocks), against the same bodies with no kit moving them, so the
// difference is what the character and flight kits cost per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/character/CharacterMotor.h"
#include "platform/packages/flight/Aircraft.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

constexpr int kCharacters = 10;
constexpr int kAircraft = 5;
constexpr double kStep = 0.02;
constexpr int kWarmUpFrames = 100;

struct StreetScene {
    explicit StreetScene(bool withKits) {
        engine.log().setEcho(false);
        engine.service<PhysicsWorld>();
        box(Vec3(0, -1, 0), Vec3(400, 2, 400));
        // Pavements with 15 cm kerbs on both sides of a road, and blocks on them.
        for (int side : {-1, 1}) {
            box(Vec3(side * 14.0f, 0.075f, 0), Vec3(12, 0.15f, 200));
            for (int i = 0; i < 20; ++i)
                box(Vec3(side * 16.0f, 5.15f, static_cast<float>(i) * 10.0f - 95.0f), Vec3(6, 10, 6));
        }
        for (int i = 0; i < kCharacters; ++i) {
            GameObject& o = engine.createObject("Robot");
            o.transform().setPosition(Vec3(static_cast<float>(i % 5) * 3.0f - 6.0f, 0.9f, static_cast<float>(i / 5) * 4.0f));
            auto& capsule = o.addComponent<CapsuleCollider>();
            capsule.setHeight(1.8f);
            capsule.setRadius(0.4f);
            Rigidbody& rb = o.addComponent<Rigidbody>();
            rb.setMass(80.0f);
            if (withKits) {
                auto& m = o.addComponent<CharacterMotor>();
                m.readsInput = false;
                motors.push_back(&m);
            } else {
                rb.setFreezeRotation(true);
            }
        }
        for (int i = 0; i < kAircraft; ++i) {
            GameObject& o = engine.createObject("FlyBus");
            o.transform().setPosition(Vec3(static_cast<float>(i) * 30.0f - 60.0f, 40.0f, 0.0f));
            o.addComponent<BoxCollider>().setSize(Vec3(2.5f, 3.0f, 10.0f));
            Rigidbody& rb = o.addComponent<Rigidbody>();
            rb.setMass(8000.0f);
            if (withKits) {
                auto& a = o.addComponent<Aircraft>();
                a.setStick(Vec2(0.4f, 0.0f));  // a steady banked circle
                craft.push_back(&a);
            } else {
                rb.setUseGravity(false);
                rb.setFreezeRotation(true);
                rb.setVelocity(Vec3(0, 0, 12));
            }
        }
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
    }
    void box(Vec3 centre, Vec3 size) {
        GameObject& o = engine.createObject("Street");
        o.transform().setPosition(centre);
        o.addComponent<BoxCollider>().setSize(size);
    }
    void frame() {
        // The characters wander: each turns its way round a slow circle, some onto the kerbs.
        const float t = static_cast<float>(engine.time().time());
        for (std::size_t i = 0; i < motors.size(); ++i) {
            const float a = t * 0.7f + static_cast<float>(i);
            motors[i]->setMoveDirection(Vec3(std::sin(a), 0.0f, std::cos(a)), i % 3 == 0);
            if (engine.time().frameCount() % 120 == i * 10) motors[i]->Jump();
        }
        engine.runFrame(kStep);
    }

    Engine engine;
    std::vector<CharacterMotor*> motors;
    std::vector<Aircraft*> craft;
};

void BM_KitsStep(benchmark::State& state) {
    StreetScene scene(true);
    for (auto _ : state) scene.frame();
    int grounded = 0;
    for (CharacterMotor* m : scene.motors) grounded += m->grounded();
    state.counters["grounded"] = benchmark::Counter(grounded);
}

void BM_SameBodiesWithoutKits(benchmark::State& state) {
    StreetScene scene(false);
    for (auto _ : state) scene.frame();
}

BENCHMARK(BM_KitsStep)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_SameBodiesWithoutKits)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}
}
