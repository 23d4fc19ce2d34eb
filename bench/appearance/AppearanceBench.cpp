// What dressing costs. A showroom model's set-up from the store (what a model does once as it
// starts, and the garage's redress after each step), a frame of the showroom's buses once dressed
// against the same buses undressed (dressing should cost nothing per frame), and the garage's live
// preview drawn offscreen at 1280 x 720, with and without a step of the paint every frame.
#include <benchmark/benchmark.h>

#include "../physics/AllocationCount.h"
#include "appearance/CarSpecs.h"
#include "appearance/Garage.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/store/StoreService.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "scenes/Fleet.h"
#include "scenes/ModelSpawner.h"
#include "scenes/VehicleLooks.h"
#include "scenes/models/ModelKit.h"
#include "state/StoredKeys.h"
#include "support/GameData.h"

namespace trelm {
using test::useSourceContent;
namespace {

// The three fleet buses side by side, the first with a sticker shown: dressed, or spawned plain.
void showroom(Engine& engine, bool dressed) {
    engine.setBuildList({{"Showroom", [dressed](Scene& s) {
                              ModelSpawner spawner;
                              for (const FleetVehicle& v : kFleet) {
                                  GameObject& bus = dressed ? VehicleLooks::spawnFleetBus(s, spawner, v.id)
                                                            : spawner.spawn(s, ModelKit::bus(v.body));
                                  bus.transform().setPosition({static_cast<float>(v.id) * 4.0f, 0, 0});
                              }
                          }}});
    SettingsStore& store = engine.service<StoreService>().store();
    store.setInt(keys::currentSticker(1), 2);
    store.setInt(keys::carColor(2), 5);
    engine.loadSceneNow(0);
    engine.runFrame(1.0 / 60);
}

void BM_DressFromTheStore(benchmark::State& state) {
    const bool redress = state.range(0) != 0;
    Engine engine;
    engine.log().setEcho(false);
    showroom(engine, true);
    CarSpecs& specs = *engine.findObjectOfType<CarSpecs>();
    const long before = gAllocations.load();
    for (auto _ : state) {
        if (redress) specs.ShowChoices();
        else specs.start();
    }
    state.counters["allocations"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
// 0: the set-up a model runs as it starts; 1: the garage's redress after a step.
BENCHMARK(BM_DressFromTheStore)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ShowroomFrame(benchmark::State& state) {
    Engine engine;
    engine.log().setEcho(false);
    showroom(engine, state.range(0) != 0);
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0 / 60);
    const long before = gAllocations.load();
    for (auto _ : state) engine.runFrame(1.0 / 60);
    state.counters["allocations"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
// 0: three plain buses; 1: the same three dressed, one with a sticker that follows its colour.
BENCHMARK(BM_ShowroomFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GarageFrame(benchmark::State& state) {
    const bool stepping = state.range(0) != 0;
    Engine engine;
    engine.log().setEcho(false);
    std::string error;
    auto backend = GlBackend::offscreen(1280, 720, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    GlBackend& gl = *backend;
    Renderer& renderer = engine.service<Renderer>();
    renderer.setBackend(std::move(backend));
    UiSystem& ui = engine.service<UiSystem>();
    renderer.setOverlaySource([&ui, items = std::vector<UiDrawItem>()](std::vector<OverlayItem>& out) mutable {
        items.clear();
        ui.buildDrawList(items);
        for (const UiDrawItem& i : items) out.push_back({i.item, i.texture});
    });
    useSourceContent(engine);
    engine.setBuildList(buildList());
    engine.service<StoreService>().store().setInt(keys::currentSticker(1), 1);
    engine.loadSceneNow(scene::VehicleSelection);
    engine.runFrame(1.0 / 60);
    Garage& garage = *engine.findObjectOfType<Garage>();
    garage.Open();
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    gl.finish();
    for (auto _ : state) {
        if (stepping) garage.Paint(1);
        engine.runFrame(1.0 / 60);
        gl.finish();  // the frame counts once it is drawn, not once it is queued
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.stats().drawCalls;
}
// 0: the garage open and still (the rig turning, the sticker following its colour); 1: a paint
// step every frame, each restyling the bus and turning the camera to the paint view.
BENCHMARK(BM_GarageFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}
}

BENCHMARK_MAIN();
