// One frame of one fixed step with 10 motorbikes riding circles on a plaza, against the same
// bodies on the same wheels held upright by frozen axes and pushed round by hand, so the
// difference is what the motorbike kit (inputs, balance, wheel objects) costs per step.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/motorbike/Motorbike.h"
#include "platform/packages/motorbike/MotorbikeMath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

constexpr int kBikes = 10;
constexpr double kStep = 0.02;
// At 0.02 s a frame this is 4 s of simulated riding, run by the constructor and so before any
// timing begins.
constexpr int kWarmUpFrames = 200;

struct PlazaScene {
    explicit PlazaScene(bool withKit) {
        engine.log().setEcho(false);
        engine.service<PhysicsWorld>();
        GameObject& ground = engine.createObject("Plaza");
        ground.transform().setPosition(Vec3(0, -1, 0));
        ground.addComponent<BoxCollider>().setSize(Vec3(600, 2, 600));
        for (int i = 0; i < kBikes; ++i) {
            GameObject& o = engine.createObject("Bike");
            // Five columns 60 apart and two rows 80 apart: bike 7 has column 2 and row 1, so it
            // starts at x 0, z 80.
            o.transform().setPosition(Vec3(static_cast<float>(i % 5) * 60.0f - 120.0f, 0.65f, static_cast<float>(i / 5) * 80.0f));
            o.addComponent<BoxCollider>().setSize(Vec3(0.35f, 0.6f, 1.5f));
            Rigidbody& rb = o.addComponent<Rigidbody>();
            auto& v = o.addComponent<RaycastVehicle>();
            // The front wheel (z above 0) is added first, so wheel 0 is the front and wheel 1 the
            // rear. The steering and engine calls of the branch without the kit rely on that
            // order.
            for (float z : {0.7f, -0.7f}) v.addWheel(motorbike::hungWheel(Vec3(0, -0.33f, z), 0.32f, z > 0));
            // Both scenes get the wheel objects, so their object counts match and only the kit's
            // use of them differs.
            GameObject& front = engine.createObject("FrontWheel", &o);
            GameObject& rear = engine.createObject("RearWheel", &o);
            if (withKit) {
                auto& m = o.addComponent<Motorbike>();
                m.useAxes = false;
                m.setSteer(0.5f);
                m.frontWheelObject = front;
                m.rearWheelObject = rear;
                bikes.push_back(&m);
            } else {
                rb.setMass(230.0f);
                // Rotation about Y stays free, so the bike can still turn while it can neither
                // pitch nor roll.
                rb.setConstraints(kFreezeRotationX | kFreezeRotationZ);
                v.setSteering(0, 8.0f);
                v.setEngineForce(1, 300.0f);
            }
        }
        for (int i = 0; i < kWarmUpFrames; ++i) frame();
    }
    // The throttle falls off linearly near the target: full at 25 or below, 0.5 at 30, and zero
    // from 35 up. Without the kit `bikes` is empty, and the steering and engine force set once in
    // the constructor do the driving.
    void frame() {
        // Each rider holds about 35 km/h.
        for (Motorbike* m : bikes) m->setThrottle(glm::clamp((35.0f - m->forwardSpeed()) / 10.0f, 0.0f, 1.0f));
        engine.runFrame(kStep);
    }

    Engine engine;
    // Borrowed pointers to components on the engine's objects, filled only when the scene has the
    // kit.
    std::vector<Motorbike*> bikes;
};

void BM_MotorbikesStep(benchmark::State& state) {
    PlazaScene scene(true);
    for (auto _ : state) scene.frame();
    // Lean is read once after the timed loop, so the counter is the mean over the bikes at the
    // last frame, not over the run.
    float lean = 0;
    for (Motorbike* m : scene.bikes) lean += m->lean();
    state.counters["mean_lean_deg"] = benchmark::Counter(lean / kBikes);
}

void BM_SameBodiesWithoutKit(benchmark::State& state) {
    PlazaScene scene(false);
    for (auto _ : state) scene.frame();
}

// Both runs have the same fixed count, 2000 frames or 40 s simulated, so they cover the same
// stretch of riding.
BENCHMARK(BM_MotorbikesStep)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(BM_SameBodiesWithoutKit)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}
}
