// Frames per wall-second of the real gameplay scene, headless: level 20 in full fight (twenty
// seconds after its start, so its spawners have filled the streets and the sky, the bus kept
// alive so the enemies never stop firing), with its traffic, against Bullet stepping the same world raw in the same run
// (as many steps as those frames took), and the run's peak memory. Pin it to one core to read
// it as the goal asks: `taskset -c 0 build/test/bench/level_scene_frames`.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "combat/DamageManager.h"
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

int run(int frames) {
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
    for (int i = 0; i < 1200; ++i) engine.runFrame(kFrame);  // the spawners fill up, traffic on the streets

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

int main(int argc, char** argv) { return trelm::run(argc > 1 ? std::atoi(argv[1]) : 3000); }
