// Frames per wall-second of the real gameplay scene, headless: level 20 in full fight (twenty
// seconds after its start, so its spawners have filled the streets and the sky, the bus kept
// alive so the enemies never stop firing), with its traffic, against Bullet stepping the same world raw in the same run
// (as many steps as those frames took), and the run's peak memory. Pin it to one core to read
// it as the goal asks: `taskset -c 0 build/test/bench/level_scene_frames [FRAMES] [--no-roads]
// [--no-runs]`.
//
// Then as many frames again with the engine's frame profiler on, and where they went: each
// system (physics, UI, audio, ...), the scripts' physics queries and callbacks, each kind of
// script with its passes, the engine's own passes. The profiled frames run slower than the timed
// ones (two clock reads a callback); the shares are what to read there.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "combat/DamageManager.h"
#include "combat/EnemyPilot.h"
#include "platform/packages/carphysics/EnemyDriver.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameProfiler.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletSpace.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/StoreService.h"
#include "scenes/BuildList.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"
#include "support/GameData.h"

namespace trelm {
using test::useSourceContent;
namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// Switches for measuring what a part of the enemies' brains costs: `--no-roads` leaves the cars
// without their road graph (straight at the bus, no way-finding), `--no-runs` keeps the jets
// from ever taking a target for a ground target (no attack runs, no lining up).
struct Switches {
    bool roads = true;
    bool runs = true;
};

bool isScriptPass(const std::string& group) { return group != "system" && group != "engine" && group != "physics queries"; }

struct Row {
    std::string name;
    double seconds = 0;
    std::uint64_t calls = 0;
    std::map<std::string, double> passes;  // a script's time by callback
};

void printRow(const Row& r, double total, int frames, bool withPasses) {
    std::printf("  %-34s %5.1f%%  %7.2f us  %6.1f calls", r.name.c_str(), 100.0 * r.seconds / total,
                r.seconds * 1e6 / frames, static_cast<double>(r.calls) / frames);
    if (withPasses && r.passes.size() > 1)
        for (const auto& [pass, sec] : r.passes) std::printf("  %s %.2f", pass.c_str(), sec * 1e6 / frames);
    std::printf("\n");
}

// Prints where `frames` profiled frames of `total` seconds went, a frame's share each.
void printShares(const FrameProfiler& prof, double total, int frames) {
    std::map<std::string, Row> systems, queries, engineParts, scripts, passes;
    for (const FrameProfiler::Bucket& b : prof.buckets()) {
        std::map<std::string, Row>& into = b.group == "system"            ? systems
                                           : b.group == "engine"          ? engineParts
                                           : b.group == "physics queries" ? queries
                                                                          : scripts;
        Row& r = into[b.name];
        r.name = b.name;
        r.seconds += b.seconds;
        r.calls += b.calls;
        if (isScriptPass(b.group)) {
            r.passes[b.group] += b.seconds;
            Row& p = passes[b.group];
            p.name = b.group;
            p.seconds += b.seconds;
            p.calls += b.calls;
        }
    }
    const auto sorted = [](const std::map<std::string, Row>& m) {
        std::vector<Row> v;
        for (const auto& [name, r] : m) v.push_back(r);
        std::sort(v.begin(), v.end(), [](const Row& a, const Row& b) { return a.seconds > b.seconds; });
        return v;
    };
    const auto sum = [](const std::map<std::string, Row>& m) {
        Row r;
        for (const auto& [name, x] : m) {
            r.seconds += x.seconds;
            r.calls += x.calls;
        }
        return r;
    };
    std::printf("where a profiled frame goes (%d frames, %.3f ms a frame; each part net of the parts inside it):\n",
                frames, total * 1e3 / frames);
    Row s = sum(systems), q = sum(queries), e = sum(engineParts), c = sum(scripts);
    std::printf(" systems (the physics step includes the vehicles' wheels; its scripts' callbacks are under scripts)\n");
    for (const Row& r : sorted(systems)) printRow(r, total, frames, false);
    std::printf(" physics queries asked by scripts\n");
    for (const Row& r : sorted(queries)) printRow(r, total, frames, false);
    std::printf(" scripts by callback\n");
    for (const Row& r : sorted(passes)) printRow(r, total, frames, false);
    std::printf(" scripts by kind (us a frame by callback after the calls)\n");
    const std::vector<Row> kinds = sorted(scripts);
    Row rest;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i < 20) {
            printRow(kinds[i], total, frames, true);
            continue;
        }
        rest.seconds += kinds[i].seconds;
        rest.calls += kinds[i].calls;
    }
    if (kinds.size() > 20) {
        rest.name = "the other " + std::to_string(kinds.size() - 20) + " kinds";
        printRow(rest, total, frames, false);
    }
    std::printf(" the engine's own passes\n");
    for (const Row& r : sorted(engineParts)) printRow(r, total, frames, false);
    Row other;
    other.name = "the frame loop itself, untimed";
    other.seconds = total - s.seconds - q.seconds - e.seconds - c.seconds;
    printRow(other, total, frames, false);
    std::printf(" totals: systems %.1f%%, physics queries %.1f%%, scripts %.1f%%, engine passes %.1f%%\n",
                100 * s.seconds / total, 100 * q.seconds / total, 100 * c.seconds / total, 100 * e.seconds / total);
}

int run(int frames, Switches on) {
    constexpr double kFrame = 1.0 / 60.0;
    Engine engine;
    engine.log().setEcho(false);
    useSourceContent(engine);
    engine.setBuildList(buildList());
    engine.service<StoreService>().store().setInt(keys::CurrentLevel, 20);
    engine.loadSceneNow(scene::Gameplay);
    engine.runFrame(kFrame);
    TrelmPlay& play = *TrelmPlay::trelmPlayScript(engine);
    play.StartLevel();
    play.mainPlayer->requireComponent<DamageManager>().HP = 1 << 30;
    auto strip = [&] {
        for (EnemyDriver* d : engine.findObjectsOfType<EnemyDriver>(true))
            if (!on.roads) d->roads.reset();
        for (EnemyPilot* p : engine.findObjectsOfType<EnemyPilot>(true))
            if (!on.runs) p->lowMetres = 1e9f;
    };
    strip();  // the templates, so every copy comes without
    for (int i = 0; i < 1200; ++i) engine.runFrame(kFrame);  // the spawners fill up, traffic on the streets
    strip();

    const std::size_t enemies = engine.countWithTag("Enemy"), traffic = engine.countWithTag("TrafficCar");
    const std::size_t shots = engine.countWithTag("EnemyBullet");
    const double stepsBefore = engine.time().time();
    const auto t0 = Clock::now();
    for (int i = 0; i < frames; ++i) engine.runFrame(kFrame);
    const auto t1 = Clock::now();
    const double frameSeconds = seconds(t0, t1);
    const int steps = static_cast<int>((engine.time().time() - stepsBefore) / engine.time().fixedDeltaTime() + 0.5);

    btDiscreteDynamicsWorld& raw = engine.service<PhysicsWorld>().bulletSpace().world();
    const auto dt = static_cast<btScalar>(engine.time().fixedDeltaTime());
    const auto t2 = Clock::now();
    for (int i = 0; i < steps; ++i) raw.stepSimulation(dt, 0, dt);
    const auto t3 = Clock::now();
    const double rawSeconds = seconds(t2, t3);

    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::printf("level 20: %zu enemies, %zu enemy shots in flight, %zu traffic cars, %d rigid bodies; bus hit for %d\n",
                enemies, shots, traffic, raw.getNumCollisionObjects(),
                (1 << 30) - play.mainPlayer->requireComponent<DamageManager>().HP);
    const TrelmManager& m = TrelmManager::Instance(engine);
    std::printf("level still running: %s\n", !m.gameOver && !m.levelComplete ? "yes" : "no");
    std::printf("frames: %d in %.3f s = %.0f frames per second (%.3f ms a frame)\n", frames, frameSeconds,
                frames / frameSeconds, frameSeconds * 1e3 / frames);
    std::printf("raw Bullet: %d steps in %.3f s (%.3f ms a frame's share)\n", steps, rawSeconds, rawSeconds * 1e3 / frames);
    std::printf("whole frame over raw physics: %.2fx\n", frameSeconds / rawSeconds);
    std::printf("peak memory: %.1f MB\n", static_cast<double>(u.ru_maxrss) / 1024.0);

    FrameProfiler profiler;
    engine.setProfiler(&profiler);
    const auto t4 = Clock::now();
    for (int i = 0; i < frames; ++i) engine.runFrame(kFrame);
    const auto t5 = Clock::now();
    engine.setProfiler(nullptr);
    printShares(profiler, seconds(t4, t5), frames);
    return 0;
}

}
}

int main(int argc, char** argv) {
    int frames = 3000;
    trelm::Switches on;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--no-roads") on.roads = false;
        else if (a == "--no-runs") on.runs = false;
        else frames = std::atoi(argv[i]);
    }
    std::printf("cars' way-finding %s, jets' attack runs %s\n", on.roads ? "on" : "off", on.runs ? "on" : "off");
    return trelm::run(frames, on);
}
