// The frame that decides a level on a file store: its outcome is saved in that frame, so a crash
// just after cannot take it. Against the frame before it, which saves nothing.
//
//   outcome_bench [--benchmark_...]
// Counters: median, p99 and worst milliseconds of the timed frame, by the wall clock and (cpu_)
// by the thread's own CPU time.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Log.h"
#include "platform/store/StoreService.h"
#include "scenes/BuildList.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"
#include "support/BenchSupport.h"

namespace trelm {
namespace {

using Clock = std::chrono::steady_clock;

// The thread's own CPU time: on a shared machine the wall clock also counts the time the frame
// waited for a core, which says nothing about the frame.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void report(benchmark::State& state, std::vector<double> ms, const char* prefix) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
    const std::string p(prefix);
    state.counters[p + "median_ms"] = at(0.5);
    state.counters[p + "p99_ms"] = at(0.99);
    state.counters[p + "max_ms"] = ms.back();
}

// Level 1 of the real gameplay scene on a file store, started, one kill short of its target.
class DecidingLevel {
public:
    explicit DecidingLevel(const std::filesystem::path& folder) {
        Options options;
        options.dataDir = folder.string();
        game_ = std::make_unique<Game>(options, false);
        game_->engine().log().setEcho(false);
        store().setInt(keys::Consent, keys::ConsentAccepted);
        store().setInt(keys::CurrentLevel, 1);
        game_->start(scene::Gameplay);
        game_->frame();
    }
    SettingsStore& store() { return game_->engine().service<StoreService>().store(); }
    TrelmPlay& play() { return *TrelmPlay::trelmPlayScript(game_->engine()); }
    // A fresh level each time (its outcome is saved once), started, `short` kills from its target.
    void ready(int shortOfTarget) {
        store().setInt(keys::LevelLock, 1);
        game_->engine().loadSceneNow(scene::Gameplay);
        game_->frame();
        play().StartLevel();
        for (int i = 0; i < 5; ++i) game_->frame();
        TrelmManager& m = TrelmManager::Instance(game_->engine());
        m.enemyKilled = m.totalEnemy - shortOfTarget;
    }
    void frame() { game_->frame(); }
    bool won() { return store().getInt(keys::LevelLock) == 2 && TrelmManager::Instance(game_->engine()).levelComplete; }

private:
    std::unique_ptr<Game> game_;
};

// A kill's report and the rest of its frame; `deciding`: the kill that wins the level.
void timeKillFrame(benchmark::State& state, bool deciding) {
    bench::ScratchFolder folder{"trelm-outcome-bench"};
    DecidingLevel level(folder.path());
    std::vector<double> ms, cpuMs;
    for (auto _ : state) {
        state.PauseTiming();
        level.ready(deciding ? 1 : 2);
        const auto commits = level.store().commitCount();
        state.ResumeTiming();
        const auto start = Clock::now();
        const double cpuStart = threadCpuMs();
        level.play().CheckForLevelComplete();
        level.frame();
        cpuMs.push_back(threadCpuMs() - cpuStart);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.PauseTiming();
        const bool saved = level.store().commitCount() == commits + 1;
        if (level.won() != deciding || saved != deciding) {
            state.SkipWithError(deciding ? "the kill did not win the level and save it"
                                         : "a kill short of the target decided or saved the level");
            break;
        }
        state.ResumeTiming();
    }
    report(state, ms, "");
    report(state, cpuMs, "cpu_");
}

void BM_DecidingFrame(benchmark::State& state) { timeKillFrame(state, true); }
BENCHMARK(BM_DecidingFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

// A kill that decides nothing, in the same kind of frame, for comparison.
void BM_KillFrame(benchmark::State& state) { timeKillFrame(state, false); }
BENCHMARK(BM_KillFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

}
}
