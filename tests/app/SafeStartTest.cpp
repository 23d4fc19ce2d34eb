#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "app/Scenario.h"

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

}
}
