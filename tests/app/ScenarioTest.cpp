#include <gtest/gtest.h>

#include "app/Scenario.h"

namespace trelm {
namespace {

class ScenarioRun : public ::testing::Test {
protected:
    // Parses and runs `text`; returns the exit status and what it printed.
    int play(const std::string& text, std::string* printed = nullptr) {
        Scenario s;
        std::string error;
        if (!Scenario::parse("t.scenario", text, s, error)) {
            if (printed) *printed = error;
            return 2;
        }
        testing::internal::CaptureStdout();
        const int status = s.run(Options{});
        const std::string out = testing::internal::GetCapturedStdout();
        if (printed) *printed = out;
        return status;
    }
};

TEST_F(ScenarioRun, LinesThatCannotBeUnderstoodNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"frames 1\n\njump 3\n", "t.scenario:3: unknown command 'jump'"},
        {"expect scene === 1\n", "t.scenario:1: unknown comparison '==='"},
        {"frames\n", "t.scenario:1: 'frames' takes 1 words"},
        {"frames 1.5\n", "t.scenario:1: 'frames' needs a whole number"},
        {"echo \"open\n", "t.scenario:1: unclosed double quote"},
        {"until scene == 1 in 3\n", "t.scenario:1: 'until' reads"},
        {"store int Coins lots\n", "t.scenario:1: bad value 'lots'"},
        {"call nodot\n", "t.scenario:1: 'call' needs SELECTOR.Operation"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(play(c.text, &out), 2) << c.text;
        EXPECT_NE(out.find(c.error), std::string::npos) << out;
    }
}

TEST_F(ScenarioRun, StoreSetUpAndChecksPass) {
    std::string out;
    const int status = play(
        "# a fresh install with some coins\n"
        "store clear\n"
        "store int Coins 250\n"
        "store float SoundVolume 0.5\n"
        "expect store.int:Coins == 250\n"
        "expect store.float:SoundVolume == 0.5\n"
        "expect store.int:Missing == 0\n"
        "until scene == 1 within 1\n"
        "expect timescale == 1\n"
        "expect state.gameOver == false\n"
        "expect log:\"scene 1 (MainMenu) loaded\" == 1\n",
        &out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("scenario passed: 7 checks"), std::string::npos) << out;
}

TEST_F(ScenarioRun, AFailedExpectationStopsTheRunWithExpectedAndGot) {
    std::string out;
    EXPECT_EQ(play("store int Coins 3\nexpect store.int:Coins > 10\necho never\n", &out), 1);
    EXPECT_NE(out.find("t.scenario:2: expected store.int:Coins > 10, got 3"), std::string::npos) << out;
    EXPECT_EQ(out.find("never"), std::string::npos);
}

TEST_F(ScenarioRun, AnUntilThatNeverHoldsFailsInTime) {
    std::string out;
    EXPECT_EQ(play("until scene == 3 within 0.5\n", &out), 1);
    EXPECT_NE(out.find("t.scenario:1: expected scene == 3 within 0.5 s, got 1"), std::string::npos) << out;
}

TEST_F(ScenarioRun, ObjectsScriptsAndMissingThings) {
    std::string out;
    // The start-up scene's step object exists on the first frame and is gone once the menu loads.
    EXPECT_EQ(play("load 0\nexpect Startup.exists == true\nexpect @StartupStep.active == true\n"
                   "frames 2\nexpect Startup.exists == false\nexpect @StartupStep.active == true\n",
                   &out),
              1);
    EXPECT_NE(out.find("t.scenario:6: expected @StartupStep.active == true, got <no script StartupStep>"),
              std::string::npos)
        << out;
    EXPECT_EQ(play("frames 1\nexpect Startup.colour == red\n", &out), 2);
    EXPECT_NE(out.find("unknown property 'colour'"), std::string::npos) << out;
}

TEST_F(ScenarioRun, AStartingLoadChoosesTheFirstScene) {
    std::string out;
    EXPECT_EQ(play("load 3\nframes 1\nexpect scene == 3\n", &out), 0) << out;
    // Checks of the store before it do not start the game at position 0.
    EXPECT_EQ(play("store clear\nexpect store.int:LevelLock == 0\nload 3\nframes 3\nexpect scene == 3\n"
                   "expect log:\"scene 0 (Start) loaded\" == 0\n",
                   &out),
              0)
        << out;
}

}
}
