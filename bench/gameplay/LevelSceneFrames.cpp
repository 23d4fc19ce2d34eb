// Frames per wall-second of the real gameplay scene, headless: level 20 in full fight (twenty
// seconds after its start, so its spawners have filled the streets and the sky, the bus kept
// alive so the enemies never stop firing), with its traffic, against Bullet stepping the same world raw in the same run
// (as many steps as those frames took), and the run's peak memory. Pin it to one core to read
// it as the goal asks: `taskset -c 0 build/test/bench/level_scene_frames [FRAMES] [--no-roads]
// [--no-runs]`.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "combat/DamageManager.h"
#include "combat/EnemyPilot.h"
#include "platform/packages/carphysics/EnemyDriver.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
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
