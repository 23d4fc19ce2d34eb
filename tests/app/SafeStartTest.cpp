#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "app/Scenario.h"
#include "platform/core/Engine.h"
#include "platform/store/StoreService.h"
#include "scenes/BuildList.h"
#include "state/StoredKeys.h"

namespace trelm {
namespace {

// What a newcomer's hands do in the first seconds, each held for 10 s from the level's start.
struct Reflex {
    const char* what;
    const char* inputs;
};
constexpr Reflex kReflexes[] = {
    {"idle", ""},
    {"full lock left at full throttle", "axis Vertical 1\naxis Horizontal -1\n"},
    {"full lock right at full throttle", "axis Vertical 1\naxis Horizontal 1\n"},
    {"reverse at full throttle", "axis Vertical -1\n"},
};

// One level, every reflex from a fresh start; the bus must still be on dry land, above the
// harbour's surface.
std::string scenarioFor(int level) {
    std::string s = "store int CurrentLevel " + std::to_string(level) + "\nstore int LevelLock 20\n";
    for (const Reflex& r : kReflexes) {
        s += std::string("echo ") + "\"" + r.what + "\"\n";
        s += "axis Vertical 0\naxis Horizontal 0\nload 4\nframes 2\nclick =TrelmPlay.StartLevel\n";
        s += r.inputs;
        s += "wait 10\n";
        s += "expect @TrelmPlay.mainPlayer.position.y > -0.3\n";
    }
    return s;
}

class SafeStart : public ::testing::TestWithParam<int> {};

TEST_P(SafeStart, NoReflexDrownsTheBusInTheFirstTenSeconds) {
    Scenario scenario;
    std::string printed;
    ASSERT_TRUE(Scenario::parse("safe-start.scenario", scenarioFor(GetParam()), scenario, printed)) << printed;
    Options options;
    Game game(options, true);
    game.engine().log().setEcho(false);
    testing::internal::CaptureStdout();
    const int status = scenario.run(game, options);
    printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << "level " << GetParam() << ":\n" << printed;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, SafeStart, ::testing::Range(1, 21));

// Every start looks along a road towards the middle of the city, well clear of the harbour
// (the "Water" volume's north face), so level 20 no longer opens looking out of town.
TEST(SafeStarts, EachStartFacesIntoTheCityAwayFromTheWater) {
    Options options;
    Game game(options, true);
    Engine& engine = game.engine();
    engine.log().setEcho(false);
    engine.service<StoreService>().store().setInt(keys::CurrentLevel, 20);
    engine.loadSceneNow(scene::Gameplay);
    const Ref<GameObject> starts = engine.find("BikePos");
    ASSERT_TRUE(starts);
    ASSERT_EQ(starts->childCount(), 10u);
    const Ref<GameObject> water = engine.find("Water");
    ASSERT_TRUE(water);
    const float shore = water->transform().position().z + 500.0f;
    for (std::size_t i = 0; i < starts->childCount(); ++i) {
        SCOPED_TRACE("start " + std::to_string(i + 1));
        const Transform& t = starts->child(i).transform();
        const Vec3 ahead = t.forward(), at = t.position();
        EXPECT_GT(glm::dot(Vec2(ahead.x, ahead.z), -Vec2(at.x, at.z)), 0.0f) << "looks out of town";
        EXPECT_GE(at.z - shore, 25.0f);
    }
}

}
}
