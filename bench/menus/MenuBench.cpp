// The menus' two costs a player feels: starting the game until the main menu's first frame is
// drawn (the whole process, offscreen, an install past its first-run question), and the frame in
// which a vehicle is bought, whose price and balance are flushed to disk before it ends.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Game.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/store/StoreService.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/BuildList.h"
#include "state/StoredKeys.h"
#include "support/BenchSupport.h"

extern char** environ;

namespace trelm {
namespace {

using Clock = std::chrono::steady_clock;

using bench::ScratchFolder;

// Per-iteration times in milliseconds as counters: the median, the 99th percentile and the worst.
void report(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = ms.back();
}

// The game binary from the first frame to the main menu's: --frames 2 draws the start-up scene,
// which moves on at once, then the menu.
void BM_ColdStartToMainMenu(benchmark::State& state) {
    ScratchFolder folder{"trelm-menu-bench"};
    {
        auto store = SettingsStore::open(folder.path() / "settings.db");
        store->setInt(keys::Consent, keys::ConsentAccepted);
    }
    const std::string data = folder.path().string();
    std::vector<std::string> args{TRELM_GAME, "--offscreen", "--frames", "2", "--data-dir", data};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        pid_t pid = 0;
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        const int error = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        if (error != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not run to the menu");
            break;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000);
    }
    report(state, ms);
}
BENCHMARK(BM_ColdStartToMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The shop on a file store, with the buy dialog of the second vehicle open; `buyingFrame` times
// the frame in which the pointer lets go on its yes button, `idle` a frame with nothing clicked.
class Shop {
public:
    explicit Shop(const std::filesystem::path& folder) {
        Options options;
        options.dataDir = folder.string();
        game_ = std::make_unique<Game>(options, false);
        game_->engine().log().setEcho(false);
        game_->start(scene::VehicleSelection);
        for (int i = 0; i < 3; ++i) game_->frame();
        store().setInt(keys::VehicleNumber, 0);
        call("Next");
    }
    SettingsStore& store() { return game_->engine().service<StoreService>().store(); }
    void call(const char* op) {
        Button* b = game_->engine().service<UiSystem>().findButton(op);
        if (b) b->click();
    }
    // Locks the vehicle again with coins to spare, and opens the dialog.
    void ready() {
        store().setInt(keys::vehicleType(2), 1000);
        store().setInt(keys::Coins, 5000);
        store().flush();
        call("Previous");
        call("Next");
        call("OnBuy");
        Button* yes = game_->engine().service<UiSystem>().findButton("OnBuyYes");
        const UiRect r = yes->gameObject().getComponent<RectTransform>()->screenRect();
        yesAt_ = {r.x + r.width / 2, r.y + r.height / 2};
        Input& input = game_->engine().service<Input>();
        input.setPointerPosition(yesAt_);
        input.setPointerButton(0, true);
        game_->frame();
        input.setPointerButton(0, false);
    }
    void frame() { game_->frame(); }
    bool bought() { return store().getInt(keys::vehicleType(2), -1) == 0; }

private:
    std::unique_ptr<Game> game_;
    Vec2 yesAt_{0.0f};
};

void BM_PurchaseFrame(benchmark::State& state) {
    ScratchFolder folder{"trelm-menu-bench"};
    Shop shop(folder.path());
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        shop.ready();
        state.ResumeTiming();
        const auto start = Clock::now();
        shop.frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        state.PauseTiming();
        if (!shop.bought()) {
            state.SkipWithError("the click did not buy the vehicle");
            break;
        }
        state.ResumeTiming();
    }
    report(state, ms);
}
BENCHMARK(BM_PurchaseFrame)->Unit(benchmark::kMillisecond)->Iterations(2000);

// The same shop's frames when nothing is bought, for comparison.
void BM_ShopFrame(benchmark::State& state) {
    ScratchFolder folder{"trelm-menu-bench"};
    Shop shop(folder.path());
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        shop.frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    report(state, ms);
}
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMillisecond)->Iterations(2000);

}
}
