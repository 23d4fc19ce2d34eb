// One physics step with 30 raycast vehicles driving in circles on flat ground, four wheels each,
// every body awake; beside it the same 30 bodies without wheels, so the difference is what the
// wheels cost.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

constexpr int kVehicles = 30;
constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 100;  // settled on their springs and under way

struct Fleet {
    explicit Fleet(bool wheels) {
        engine.log().setEcho(false);
        GameObject& ground = engine.createObject("Ground");
        ground.transform().setPosition(Vec3(0.0f, -1.0f, 0.0f));
        ground.addComponent<BoxCollider>().setSize(Vec3(2000.0f, 2.0f, 2000.0f));
        for (int i = 0; i < kVehicles; ++i) {
            GameObject& car = engine.createObject("Car");
            // 40 m apart, so their circles never meet.
            car.transform().setPosition(Vec3(static_cast<float>(i % 6) * 40.0f, wheels ? 0.0f : 0.5f,
                                             static_cast<float>(i / 6) * 40.0f));
            auto& box = car.addComponent<BoxCollider>();
            box.setSize(Vec3(2.0f, 1.0f, 4.5f));
            box.setCenter(Vec3(0.0f, 1.0f, 0.0f));
            if (!wheels) box.setCenter(Vec3(0.0f));
            auto& rb = car.addComponent<Rigidbody>();
            rb.setMass(1300.0f);
            rb.setSleepThreshold(0.0f);
            rb.setDrag(0.3f);  // holds them near 28 km/h under their engines
            if (!wheels) continue;
            auto& v = car.addComponent<RaycastVehicle>();
            for (float z : {1.4f, -1.4f})
                for (float x : {0.85f, -0.85f}) {
                    WheelSettings w;
                    w.connectionPoint = Vec3(x, 0.6f, z);
                    w.radius = 0.35f;
                    w.suspensionRestLength = 0.3f;
                    w.suspensionStiffness = 40.0f;
                    w.steered = z > 0;
                    w.driven = z < 0;
                    const int n = v.addWheel(w);
                    if (w.driven) v.setEngineForce(n, 1500.0f);
                    if (w.steered) v.setSteering(n, 15.0f);
                }
        }
        for (int i = 0; i < kWarmUpSteps; ++i) step();
    }
    void step() { world.physicsStep(engine, kStep); }

    Engine engine;
    PhysicsWorld& world = engine.service<PhysicsWorld>();
};

void BM_ThirtyVehiclesStep(benchmark::State& state) {
    Fleet fleet(true);
    for (auto _ : state) fleet.step();
    // Proof they were driving on the ground, not falling or parked.
    int onGround = 0;
    float speed = 0;
    for (RaycastVehicle* v : fleet.engine.findObjectsOfType<RaycastVehicle>()) {
        onGround += v->wheelsOnGround();
        speed += v->forwardSpeed() / kVehicles;
    }
    state.counters["wheelsOnGround"] = onGround;
    state.counters["meanSpeed_ms"] = speed;
}

void BM_ThirtyBodiesWithoutWheelsStep(benchmark::State& state) {
    Fleet fleet(false);
    for (auto _ : state) fleet.step();
}

// Fixed iteration counts, so both figures cover the same stretch of driving.
BENCHMARK(BM_ThirtyVehiclesStep)->Unit(benchmark::kMicrosecond)->Iterations(1000);
BENCHMARK(BM_ThirtyBodiesWithoutWheelsStep)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}
}
