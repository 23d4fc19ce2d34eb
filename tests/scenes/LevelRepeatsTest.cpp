// The real level 20 in full fight, played twice from one seed with the same (no) inputs, must
// end in the same world: every object where it was, turned the same way, on or off alike. A
// replay depends on it. The second run has the frame profiler on, which must change nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "combat/DamageManager.h"
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameProfiler.h"
#include "platform/core/Log.h"
#include "platform/store/StoreService.h"
#include "scenes/BuildList.h"
#include "state/StoredKeys.h"
#include "support/GameData.h"

namespace trelm::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Pose {
    std::string path;
    bool active;
    Vec3 position;
    Quat rotation;
};

std::vector<Pose> playLevel20(int frames, FrameProfiler* profiler) {
    Engine engine;
    engine.log().setEcho(false);
    engine.random().setSeed(7);
    useSourceContent(engine);
    engine.setBuildList(buildList());
    engine.service<StoreService>().store().setInt(keys::CurrentLevel, 20);
    engine.loadSceneNow(scene::Gameplay);
    engine.setProfiler(profiler);
    engine.runFrame(kFrame);
    TrelmPlay& play = *TrelmPlay::trelmPlayScript(engine);
    play.StartLevel();
    play.mainPlayer->requireComponent<DamageManager>().HP = 1 << 30;  // the fight goes on throughout
    for (int i = 0; i < frames; ++i) engine.runFrame(kFrame);
    std::vector<Pose> world;
    engine.forEachObject([&](GameObject& o) {
        world.push_back({o.path(), o.activeInHierarchy(), o.transform().position(), o.transform().rotation()});
    });
    return world;
}

TEST(LevelRepeats, Level20InFullFightEndsTheSameFromTheSameSeedWithOrWithoutTheProfiler) {
    constexpr int kFrames = 1500;  // 25 s: traffic spawned, enemies flying, driving and shooting
    const std::vector<Pose> first = playLevel20(kFrames, nullptr);
    FrameProfiler profiler;
    const std::vector<Pose> second = playLevel20(kFrames, &profiler);
    ASSERT_EQ(first.size(), second.size());
    int differ = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const Pose& a = first[i];
        const Pose& b = second[i];
        if (a.path == b.path && a.active == b.active && a.position == b.position && a.rotation == b.rotation) continue;
        if (++differ <= 5)
            ADD_FAILURE() << "object " << i << " '" << a.path << "' / '" << b.path << "': at (" << a.position.x << ", "
                          << a.position.y << ", " << a.position.z << ") against (" << b.position.x << ", " << b.position.y
                          << ", " << b.position.z << ")";
    }
    EXPECT_EQ(differ, 0) << "of " << first.size() << " objects";
    // The profiled run saw the fight: the physics step and the enemies' scripts are in it.
    bool physics = false, scripts = false;
    for (const FrameProfiler::Bucket& b : profiler.buckets()) {
        physics = physics || (b.group == "system" && b.name == "PhysicsWorld" && b.calls > 0);
        scripts = scripts || (b.group == "update" && b.calls >= static_cast<std::uint64_t>(kFrames));
    }
    EXPECT_TRUE(physics);
    EXPECT_TRUE(scripts);
}

}
}
