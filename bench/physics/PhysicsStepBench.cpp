// One physics step of a busy arena: N dynamic bodies piled on the ground (the benchmark's
// argument), one trigger volume for every six bodies among them and a script on everything
// listening for contacts. The same bodies are stepped by Bullet directly in the same run, so the
// two figures give the cost of the layer on top.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCount.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/BenchSupport.h"
#include "support/RawBulletWorld.h"
#include "support/ContactCounter.h"

namespace trelm {
namespace {

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 150;  // the pile has formed by then
constexpr float kSpacing = 1.2f;   // between bodies of one layer
constexpr int kLayers = 3;

struct Layout {
    Vec3 position;
    bool sphere;
};

// The arena grows with the body count so the pile stays three layers deep.
struct Arena {
    explicit Arena(int bodies) : bodies(bodies), side(std::max(10, static_cast<int>(std::ceil(std::sqrt(bodies / double(kLayers)))))) {}

    int bodies;
    int side;  // bodies along one edge of a layer
    float halfWidth() const { return static_cast<float>(side) * kSpacing * 0.5f; }
    int triggers() const { return std::max(1, bodies / 6); }

    // Where everything starts, identical for both worlds.
    std::vector<Layout> bodyLayout() const {
        std::vector<Layout> out;
        std::uint32_t seed = 12345;
        const auto jitter = [&] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) * 0.2f - 0.1f;
        };
        const float start = -halfWidth() + kSpacing * 0.5f;
        for (int i = 0; i < bodies; ++i) {
            const int x = i % side, z = (i / side) % side, layer = i / (side * side);
            out.push_back({Vec3(start + static_cast<float>(x) * kSpacing + jitter(), 1.0f + static_cast<float>(layer) * 1.5f,
                                start + static_cast<float>(z) * kSpacing + jitter()),
                           i % 2 == 0});
        }
        return out;
    }

    std::vector<Vec3> triggerLayout() const {
        std::vector<Vec3> out;
        const int n = triggers();
        const int across = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
        const float cell = 2.0f * halfWidth() / static_cast<float>(across);
        for (int i = 0; i < n; ++i)
            out.push_back(Vec3(-halfWidth() + (static_cast<float>(i % across) + 0.5f) * cell, 0.5f,
                               -halfWidth() + (static_cast<float>(i / across) + 0.5f) * cell));
        return out;
    }

    // Ground and four walls: centre and size.
    std::vector<std::pair<Vec3, Vec3>> walls() const {
        const float h = halfWidth() + 1.0f, w = 2.0f * h + 2.0f;
        return {
            {Vec3(0, -1, 0), Vec3(w + 4.0f, 2, w + 4.0f)}, {Vec3(-h - 0.5f, 2, 0), Vec3(1, 4, w)},
            {Vec3(h + 0.5f, 2, 0), Vec3(1, 4, w)},        {Vec3(0, 2, -h - 0.5f), Vec3(w, 4, 1)},
            {Vec3(0, 2, h + 0.5f), Vec3(w, 4, 1)},
        };
    }
};

using bench::ContactCounter;

// The arena through the engine and the physics layer.
struct LayerScene {
    explicit LayerScene(const Arena& arena) {
        engine.log().setEcho(false);
        for (const auto& [centre, size] : arena.walls()) {
            GameObject& o = engine.createObject("Arena");
            o.transform().setPosition(centre);
            o.addComponent<BoxCollider>().setSize(size);
        }
        for (Vec3 p : arena.triggerLayout()) {
            GameObject& o = engine.createObject("Zone");
            o.transform().setPosition(p);
            auto& box = o.addComponent<BoxCollider>();
            box.setSize(Vec3(1.0f));
            box.setIsTrigger(true);
            o.addComponent<ContactCounter>();
        }
        for (const Layout& l : arena.bodyLayout()) {
            GameObject& o = engine.createObject("Body");
            o.transform().setPosition(l.position);
            if (l.sphere) o.addComponent<SphereCollider>().setRadius(0.4f);
            else o.addComponent<BoxCollider>().setSize(Vec3(0.7f));
            o.addComponent<Rigidbody>().setSleepThreshold(0.0f);  // the pile keeps working
            o.addComponent<ContactCounter>();
        }
        for (int i = 0; i < kWarmUpSteps; ++i) step();
        ContactCounter::reset();
    }
    void step() { world.physicsStep(engine, kStep); }

    Engine engine;
    PhysicsWorld& world = engine.service<PhysicsWorld>();
};

// The same scene in Bullet alone, set up the way the layer sets up its bodies.
struct RawScene : bench::RawBulletWorld {
    explicit RawScene(const Arena& arena) {
        const float friction = std::sqrt(0.6f);
        const float angularDamping = 1.0f - std::pow(1.0f / (1.0f + kStep * 0.05f), 1.0f / kStep);
        const auto addStatic = [&](Vec3 centre, Vec3 size, bool trigger) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(shapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(centre.x, centre.y, centre.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            o->setFriction(friction);
            o->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            statics.push_back(std::move(o));
        };
        for (const auto& [centre, size] : arena.walls()) addStatic(centre, size, false);
        for (Vec3 p : arena.triggerLayout()) addStatic(p, Vec3(1.0f), true);
        for (const Layout& l : arena.bodyLayout()) {
            if (l.sphere) shapes.push_back(std::make_unique<btSphereShape>(0.4f));
            else shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.35f, 0.35f, 0.35f)));
            btVector3 inertia;
            shapes.back()->calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shapes.back().get(), inertia);
            info.m_startWorldTransform.setOrigin(btVector3(l.position.x, l.position.y, l.position.z));
            auto b = std::make_unique<btRigidBody>(info);
            b->setFriction(friction);
            b->setDamping(0.0f, angularDamping);
            b->setSleepingThresholds(0.0f, 0.0f);
            world.addRigidBody(b.get());
            bodies.push_back(std::move(b));
        }
        for (int i = 0; i < kWarmUpSteps; ++i) step();
    }
    void step() { world.stepSimulation(kStep, 0, kStep); }

};

void BM_LayerStep(benchmark::State& state) {
    LayerScene scene{Arena(static_cast<int>(state.range(0)))};
    const long allocations = gAllocations;
    for (auto _ : state) scene.step();
    const auto perStep = [&](long n) { return benchmark::Counter(static_cast<double>(n) / static_cast<double>(state.iterations())); };
    state.counters["allocations/step"] = perStep(gAllocations - allocations);
    state.counters["triggerEvents/step"] = perStep(ContactCounter::events);
    state.counters["contactPoints/step"] = perStep(ContactCounter::hits);
}

void BM_RawBulletStep(benchmark::State& state) {
    RawScene scene{Arena(static_cast<int>(state.range(0)))};
    for (auto _ : state) scene.step();
    state.counters["manifolds"] = benchmark::Counter(static_cast<double>(scene.dispatcher.getNumManifolds()));
}

// Both worlds stepped back to back in every iteration, so a busy machine slows them alike and
// the ratio holds still. The reported time is the layer's.
void BM_LayerOverRaw(benchmark::State& state) {
    const Arena arena(static_cast<int>(state.range(0)));
    LayerScene layer(arena);
    RawScene raw(arena);
    bench::layerOverRaw(state, raw, layer);
}

void BodyCounts(benchmark::internal::Benchmark* b) {
    for (int n : {100, 300, 600, 1200, 2400}) b->Arg(n);
    b->ArgName("bodies");
}

// Fixed iteration counts, so every figure covers the same stretch of the simulation.
BENCHMARK(BM_RawBulletStep)->Apply(BodyCounts)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_LayerStep)->Apply(BodyCounts)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_LayerOverRaw)->Apply(BodyCounts)->Unit(benchmark::kMicrosecond)->Iterations(400)->UseManualTime();

}
}

BENCHMARK_MAIN();
