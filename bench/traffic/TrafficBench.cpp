// Twenty traffic cars on the showcase's city (4 by 4 blocks), the spawner riding a camera over
// the middle, every car under way before timing starts:
//   CityTrafficFrame    one 1/60 s frame of the whole engine: its fixed steps (the cars' driving
//                       and the physics step), the spawner, the wheel parts;
//   TrafficCarsStep     the kit's own work in one physics step: every car's lane keeping, rays
//                       ahead, junction turns and driving inputs, without the physics step;
//   TrafficPhysicsStep  the physics step alone with those twenty cars driving;
//   TrafficFrameWork    the kit's once-a-frame work: the spawner and the wheel parts.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/traffic/TrafficCar.h"
#include "platform/packages/traffic/TrafficSpawner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/CityTraffic.h"
#include "scenes/ModelSpawner.h"
#include "scenes/models/ModelKit.h"

namespace trelm {
namespace {

constexpr int kCars = 20;
constexpr double kFrame = 1.0 / 60.0;
constexpr float kStep = 0.02f;
constexpr int kWarmUpFrames = 300;  // five seconds: spread out and up to speed

struct City {
    City() {
        engine.log().setEcho(false);
        Scene& scene = engine.activeScene();
        const std::vector<CityPlacement> city = ModelKit::cityLayout(7, 4, 4);
        GameObject& ground = scene.create("Ground");
        ground.transform().setPosition({0, -1, 0});
        ground.addComponent<BoxCollider>().setSize({1000, 2, 1000});
        GameObject& camera = scene.create("Camera");
        camera.transform().setPosition({-6, 40, -50});
        camera.transform().lookAt({0, 0, 10});
        GameObject& s = CityTraffic::build(scene, models, city, kCars);
        s.setParent(&camera, false);
        spawner = &s.requireComponent<TrafficSpawner>();
        for (int i = 0; i < kWarmUpFrames; ++i) engine.runFrame(kFrame);
        for (GameObject* o : spawner->cars())
            if (o->activeSelf()) cars.push_back(&o->requireComponent<TrafficCar>());
    }

    Engine engine;
    ModelSpawner models;
    TrafficSpawner* spawner = nullptr;
    std::vector<TrafficCar*> cars;
    PhysicsWorld& world = engine.service<PhysicsWorld>();
};

void report(benchmark::State& state, const City& c) {
    state.counters["cars"] = static_cast<double>(c.cars.size());
    if (static_cast<int>(c.cars.size()) != kCars) state.SkipWithError("the city did not fill up");
}

void CityTrafficFrame(benchmark::State& state) {
    City c;
    for (auto _ : state) c.engine.runFrame(kFrame);
    report(state, c);
}

void TrafficCarsStep(benchmark::State& state) {
    City c;
    for (auto _ : state) {
        state.PauseTiming();
        c.world.physicsStep(c.engine, kStep);
        state.ResumeTiming();
        for (TrafficCar* car : c.cars) car->fixedUpdate();
    }
    report(state, c);
}

void TrafficPhysicsStep(benchmark::State& state) {
    City c;
    for (auto _ : state) {
        state.PauseTiming();
        for (TrafficCar* car : c.cars) car->fixedUpdate();
        state.ResumeTiming();
        c.world.physicsStep(c.engine, kStep);
    }
    report(state, c);
}

void TrafficFrameWork(benchmark::State& state) {
    City c;
    for (auto _ : state) {
        c.spawner->update();
        for (TrafficCar* car : c.cars) car->lateUpdate();
    }
    report(state, c);
}

BENCHMARK(CityTrafficFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(TrafficCarsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(TrafficPhysicsStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(TrafficFrameWork)->Unit(benchmark::kMicrosecond);

}
}
