// Cost of settings reads (every frame) and of flushes (after a menu closes, at quit and pause).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "support/BenchSupport.h"

namespace trelm {
namespace {

using bench::ScratchFolder;

std::vector<std::string> keys(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(std::string("option.group").append(std::to_string(i % 7)).append(".value").append(std::to_string(i)));
    return out;
}

void BM_GetIntCached(benchmark::State& state) {
    ScratchFolder folder{"trelm-store-bench"};
    auto store = SettingsStore::open(folder.path() / "settings.db");
    for (const auto& k : keys(100)) store->setInt(k, 1);
    store->setInt("audio.music_volume", 80);
    store->flush();
    const std::string_view key = "audio.music_volume";
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt(key, 0));
}
BENCHMARK(BM_GetIntCached);

void BM_GetFloatMissing(benchmark::State& state) {
    auto store = SettingsStore::inMemory();
    for (const auto& k : keys(100)) store->setFloat(k, 1.0f);
    const std::string_view key = "video.not_there";
    for (auto _ : state) benchmark::DoNotOptimize(store->getFloat(key, 0.5f));
}
BENCHMARK(BM_GetFloatMissing);

void BM_SetIntExisting(benchmark::State& state) {
    auto store = SettingsStore::inMemory();
    for (const auto& k : keys(100)) store->setInt(k, 1);
    const std::string_view key = "option.group3.value10";
    int v = 0;
    for (auto _ : state) store->setInt(key, ++v);
}
BENCHMARK(BM_SetIntExisting);

void flushChanged(benchmark::State& state, bool durable) {
    ScratchFolder folder{"trelm-store-bench"};
    auto store = SettingsStore::open(folder.path() / "settings.db");
    const auto names = keys(static_cast<int>(state.range(0)));
    for (const auto& k : names) store->setInt(k, 0);
    store->flushDurable();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (const auto& k : names) store->setInt(k, round);
        state.ResumeTiming();
        durable ? store->flushDurable() : store->flush();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(names.size()));
    state.counters["commits"] = static_cast<double>(store->commitCount());
}

// The argument is how many keys changed since the last flush; a menu typically changes a few.
void BM_Flush(benchmark::State& state) { flushChanged(state, false); }
// Real time: a durable commit waits on fsync, which CPU time would not show.
BENCHMARK(BM_Flush)->Arg(1)->Arg(10)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_FlushDurable(benchmark::State& state) { flushChanged(state, true); }
BENCHMARK(BM_FlushDurable)->Arg(1)->Arg(10)->Arg(100)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A plain flush while another program holds the write lock: it must give up at once, not stall the frame.
void BM_FlushWhileLocked(benchmark::State& state) {
    Log log(false);  // the "will retry" line, kept off the benchmark's output
    ScratchFolder folder{"trelm-store-bench"};
    const auto file = folder.path() / "settings.db";
    auto store = SettingsStore::open(file, log);
    for (const auto& k : keys(100)) store->setInt(k, 1);
    store->flush();
    sqlite3* holder = nullptr;
    sqlite3_open(file.c_str(), &holder);
    sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    int round = 0;
    for (auto _ : state) {
        store->setInt("option.group3.value10", ++round);
        store->flush();
    }
    state.counters["commits"] = static_cast<double>(store->commitCount());
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    store.reset();
}
BENCHMARK(BM_FlushWhileLocked)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_FlushNothingDirty(benchmark::State& state) {
    ScratchFolder folder{"trelm-store-bench"};
    auto store = SettingsStore::open(folder.path() / "settings.db");
    for (const auto& k : keys(100)) store->setInt(k, 1);
    store->flushDurable();
    for (auto _ : state) store->flush();
}
BENCHMARK(BM_FlushNothingDirty);

}
}
