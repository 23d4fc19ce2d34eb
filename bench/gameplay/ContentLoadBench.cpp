// Reading the game's levels and enemies from data/ at start-up: the two files parsed and every
// field checked, alone and with the city's rules (the level city laid out, and every start, stop,
// gate and spawn point tested against its buildings and harbour), as the program does it.
#include <benchmark/benchmark.h>

#include "scenes/GameContentLoad.h"
#include "scenes/GameplayScene.h"

namespace trelm {
namespace {

const std::filesystem::path kData = TRELM_SOURCE_DATA_DIR;

void BM_ReadDataFiles(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(readContent(kData, ContentRules{}));
}
BENCHMARK(BM_ReadDataFiles)->Unit(benchmark::kMillisecond);

void BM_LoadGameContent(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(loadGameContent(kData));
}
BENCHMARK(BM_LoadGameContent)->Unit(benchmark::kMillisecond);

void BM_LayOutTheCity(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(gameplayCity());
}
BENCHMARK(BM_LayOutTheCity)->Unit(benchmark::kMillisecond);

}
}
