// Level 20 played whole by the bot from the level screen on, headless (or in a window with
// --window): frames per wall-second of the level's frames, the 99th percentile and median of a
// frame's logic and physics (the whole frame headless, where nothing is drawn), against Bullet
// stepping the same world raw in the same run (as many steps as the level took, from the world as
// the level left it), and the run's peak memory. On one core, as the goal is read:
//   taskset -c 2 build/test/bench/bot_level_bench [--seed N] [--window]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Game.h"
#include "bot/Autoplay.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletSpace.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/StoreService.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

int run(std::uint64_t seed, bool windowed) {
    Options options;
    options.seed = seed;
    options.mode = windowed ? RunMode::Window : RunMode::Headless;
    Game game(options, true);
    game.engine().log().setEcho(false);
    std::string error;
    if (!game.openDisplay(options.mode, error)) {
        std::printf("skipped: %s\n", error.c_str());
        return 77;
    }
    Engine& engine = game.engine();
    SettingsStore& store = engine.service<StoreService>().store();
    store.setInt(keys::Consent, keys::ConsentAccepted);
    store.setInt(keys::LevelLock, 20);
    bool done = false, won = false;
    bot::LevelResult result;
    bot::Autoplay bot(engine, 20, 20, [&](const bot::LevelResult& r) {
        done = true;
        won = r.won;
        result = r;
    });
    game.start(0);
    std::vector<double> frameMs;
    double levelSeconds = 0;
    const double stepsBefore = 0;
    double levelStartTime = -1;
    for (long f = 0; f < 200000 && !done; ++f) {
        bot.step();
        const bool playing = engine.activeSceneIndex() == 4 && TrelmPlay::trelmPlayScript(engine) &&
                             TrelmPlay::trelmPlayScript(engine)->levelStarted;
        const auto t0 = Clock::now();
        game.frame();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        if (playing) {
            if (levelStartTime < 0) levelStartTime = engine.time().time();
            frameMs.push_back(s * 1e3);
            levelSeconds += s;
        }
    }
    const int steps = static_cast<int>((engine.time().time() - std::max(levelStartTime, stepsBefore)) /
                                           engine.time().fixedDeltaTime() + 0.5);
    btDiscreteDynamicsWorld& raw = engine.service<PhysicsWorld>().bulletSpace().world();
    const auto dt = static_cast<btScalar>(engine.time().fixedDeltaTime());
    const auto t2 = Clock::now();
    for (int i = 0; i < steps; ++i) raw.stepSimulation(dt, 0, dt);
    const double rawSeconds = std::chrono::duration<double>(Clock::now() - t2).count();
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const double frames = static_cast<double>(frameMs.size());
    std::printf("level 20 (%s, seed %llu): %s, cause %s, %.1f s of play, kills %d, health %d%%\n",
                windowed ? "window" : "headless", static_cast<unsigned long long>(seed), won ? "won" : "lost",
                result.cause.c_str(), result.seconds, result.kills, result.health);
    std::printf("frames: %.0f in %.3f s = %.0f frames per wall-second\n", frames, levelSeconds, frames / levelSeconds);
    std::printf("a frame (logic and physics%s): median %.3f ms, 99th percentile %.3f ms, worst %.3f ms\n",
                windowed ? ", drawing too" : "", percentile(frameMs, 0.5), percentile(frameMs, 0.99), percentile(frameMs, 1.0));
    std::printf("raw Bullet, the same world: %d steps in %.3f s = %.3f ms a frame's share (%d collision objects)\n", steps,
                rawSeconds, rawSeconds * 1e3 / frames, raw.getNumCollisionObjects());
    std::printf("whole frame over raw physics: %.2fx\n", levelSeconds / rawSeconds);
    std::printf("peak memory: %.1f MB\n", static_cast<double>(u.ru_maxrss) / 1024.0);
    return won ? 0 : 1;
}

}
}

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    bool windowed = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else if (a == "--window") windowed = true;
        else {
            std::fprintf(stderr, "usage: bot_level_bench [--seed N] [--window]\n");
            return 2;
        }
    }
    return trelm::run(seed, windowed);
}
