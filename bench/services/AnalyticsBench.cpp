// Cost of an analytics event on the game thread: kept in memory only (no consent), and appended
// to the file with consent, including the moves aside when the file is full.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Json.h"
#include "support/BenchSupport.h"

namespace trelm {
namespace {

using bench::ScratchFolder;

void BM_EventInMemory(benchmark::State& state) {
    Engine engine;
    Analytics& a = engine.service<Analytics>();
    int level = 0;
    for (auto _ : state) a.levelEvent("Level", ++level % 20 + 1);
    benchmark::DoNotOptimize(a.count("Level"));
}
BENCHMARK(BM_EventInMemory);

// state.range(0): the file's cap in bytes; a small cap moves the file aside often.
void BM_EventWritten(benchmark::State& state) {
    ScratchFolder folder{"trelm-analytics-bench"};
    Engine engine;
    engine.log().setEcho(false);
    Analytics& a = engine.service<Analytics>();
    a.setMaxFileBytes(static_cast<std::uintmax_t>(state.range(0)));
    a.setFolder(folder.path());
    a.setConsent(true);
    int level = 0;
    for (auto _ : state) a.send({"Level", std::to_string(++level % 20 + 1), "LevelSelection"});
    if (a.writtenLines() != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a line was not written");
}
BENCHMARK(BM_EventWritten)->Arg(1024 * 1024)->Arg(16 * 1024);

void BM_JsonEscape(benchmark::State& state) {
    const std::string text = "Level \"12\"\tfrom the \xE2\x80\xA8 main menu\n";
    std::string out;
    for (auto _ : state) {
        out.clear();
        appendJsonString(out, text);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_JsonEscape);

}
}
