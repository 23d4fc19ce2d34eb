// Engine core costs: per-frame script dispatch, tag counting, object creation and cloning.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Script.h"

namespace trelm {
namespace {

class Spinner : public Script<Spinner> {
public:
    static constexpr const char* kTypeName = "Spinner";
    void update() override { angle += 1.0f; }
    float angle = 0;
};

// Cost of one frame with N objects that each carry a per-frame script, divided per script.
void BM_UpdateDispatch(benchmark::State& state) {
    Log::setEcho(false);
    const int n = static_cast<int>(state.range(0));
    Engine engine;
    engine.setBuildList({{"Bench", [n](Scene& s) {
                              for (int i = 0; i < n; ++i) s.create("S").addComponent<Spinner>();
                          }}});
    engine.loadSceneNow(0);
    engine.runFrame(1.0 / 60);
    for (auto _ : state) engine.runFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_script"] =
        benchmark::Counter(static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Counting the active objects with one tag among many: walks only the tagged ones.
void BM_CountWithTag(benchmark::State& state) {
    Log::setEcho(false);
    const int total = static_cast<int>(state.range(0));
    const int tagged = static_cast<int>(state.range(1));
    Engine engine;
    engine.setBuildList({{"Bench", [&](Scene& s) {
                              for (int i = 0; i < total; ++i) {
                                  GameObject& o = s.create("O");
                                  if (i % (total / tagged) == 0) o.setTag("Enemy");
                              }
                          }}});
    engine.loadSceneNow(0);
    std::size_t n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(n = engine.countWithTag("Enemy"));
    state.counters["tagged"] = static_cast<double>(n);
}
BENCHMARK(BM_CountWithTag)->Args({100000, 1000})->Args({10000, 1000})->Args({100000, 100});

// Cloning a small prefab (root, three children, a script on each).
void BM_Instantiate(benchmark::State& state) {
    Log::setEcho(false);
    Engine engine;
    GameObject* prefab = nullptr;
    engine.setBuildList({{"Bench", [&](Scene& s) {
                              prefab = &s.create("Prefab");
                              prefab->addComponent<Spinner>();
                              for (int i = 0; i < 3; ++i) s.create("Part", prefab).addComponent<Spinner>();
                              prefab->setActive(false);
                          }}});
    engine.loadSceneNow(0);
    for (auto _ : state) {
        GameObject& copy = engine.instantiate(*prefab);
        engine.destroy(copy);
        engine.runFrame(1.0 / 60);
    }
}
BENCHMARK(BM_Instantiate);

}
}
