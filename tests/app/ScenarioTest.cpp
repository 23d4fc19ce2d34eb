/*
 * Plays short scenario texts through the reader and the runner, and checks the exit status
 * together with the words printed. Status 0 stands for a run whose checks held, 1 for one that
 * stopped at something the game did not satisfy, and 2 for a file or word that was refused. Most
 * tests hand their text to the fixture's `play`, which parses it under the name t.scenario, runs
 * it and gives back the captured output, so messages can be matched by file and line. The last
 * test goes to `Scenario::load` instead, with real files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Scenario.h"

namespace trelm {
namespace {

// Gives the tests one call that takes a scenario from text to exit status. It holds no fields:
// each `play` builds its own Scenario, so several calls in one test do not share parsed commands.
class ScenarioRun : public ::testing::Test {
protected:
    // Parses and runs `text`; returns the exit status and what it printed.
    int play(const std::string& text, std::string* printed = nullptr, const Options& options = Options{}) {
        Scenario s;
        std::string error;
        // A parse failure returns before stdout capture starts, so the text handed back is the
        // reader's error alone. The 2 is supplied here, not by a run, which is why the tests for
        // refused lines also match the message and do not rely on the number.
        if (!Scenario::parse("t.scenario", text, s, error)) {
            if (printed) *printed = error;
            return 2;
        }
        // GoogleTest allows one stdout capture at a time, so this must be paired with the
        // GetCapturedStdout below. Nothing between the two may return early, or the next `play`
        // would start a second capture while this one is still open.
        testing::internal::CaptureStdout();
        const int status = s.run(options);
        const std::string out = testing::internal::GetCapturedStdout();
        // The caller's string is replaced, not appended to, so a test can reuse one `out` for
        // several plays and match only the latest output.
        if (printed) *printed = out;
        return status;
    }
};

TEST_F(ScenarioRun, LinesThatCannotBeUnderstoodNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The second string is a fragment to be found in the output, so an entry may stop at the part
    // that matters, such as "'until' reads", and leave the rest of the wording free to change.
    const Case cases[] = {
        {"frames 1\n\njump 3\n", "t.scenario:3: unknown command 'jump'"},
        {"expect scene === 1\n", "t.scenario:1: unknown comparison '==='"},
        {"frames\n", "t.scenario:1: 'frames' takes 1 words"},
        {"frames 1.5\n", "t.scenario:1: 'frames' needs a whole number"},
        {"echo \"open\n", "t.scenario:1: unclosed double quote"},
        {"until scene == 1 in 3\n", "t.scenario:1: 'until' reads"},
        {"store int Coins lots\n", "t.scenario:1: bad value 'lots'"},
        {"call nodot\n", "t.scenario:1: 'call' needs SELECTOR.Operation"},
        {"frames 1\nlifecycle sleep\n", "t.scenario:2: unknown lifecycle event 'sleep'"},
        {"lifecycle\n", "t.scenario:1: 'lifecycle' takes 1 words"},
        {"language xx\n", "t.scenario:1: no language 'xx'; the game speaks en de fr es pt_BR ru tr"},
        {"language pt-BR\n", "t.scenario:1: no language 'pt-BR'"},
        {"touch 0 tap 5\n", "t.scenario:1: 'touch' reads: touch ID down|move|tap X Y, touch ID down|move|tap at SELECTOR"},
        {"touch 0 move at Canvas/Next 3\n", "t.scenario:1: 'touch' reads"},
        {"touch 0 up at Canvas/Next\n", "t.scenario:1: 'touch' reads"},
        {"touch 0 down at Canvas//Next\n", "t.scenario:1: the object path in 'Canvas//Next' has an empty name"},
        {"touch 0 tap at Canvas/Next 0x5 0\n", "t.scenario:1: bad distance '0x5'"},
        {"touch 10 tap 1 1\n", "t.scenario:1: bad finger '10'"},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run shows every entry
    // that went wrong.
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(play(c.text, &out), 2) << c.text;
        EXPECT_NE(out.find(c.error), std::string::npos) << out;
    }
}

// The store lines come before anything that needs the game, and the checks read the same values
// back. A key that was not set, `Missing`, reads as 0 and does not fail.
TEST_F(ScenarioRun, StoreSetUpAndChecksPass) {
    std::string out;
    const int status = play(
        "# a fresh install with some coins, whose first-run question was answered\n"
        "store clear\n"
        "store int Consent 1\n"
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
    // An `until` counts as a check like an `expect`: six expects and one until make the 7. Adding
    // or removing either kind in the text above means changing this number.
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
    // The run settles in scene 1, so waiting for scene 3 can only end by the time limit. The
    // message must carry both that limit, 0.5 s, and the value last seen, 1.
    EXPECT_EQ(play("store int Consent 1\nuntil scene == 3 within 0.5\n", &out), 1);
    EXPECT_NE(out.find("t.scenario:2: expected scene == 3 within 0.5 s, got 1"), std::string::npos) << out;
}

TEST_F(ScenarioRun, ObjectsScriptsAndMissingThings) {
    std::string out;
    // The start-up scene's object exists on the first frame and, the first-run question answered
    // before, is gone once the menu loads.
    EXPECT_EQ(play("store int Consent 1\nload 0\nexpect Startup.exists == true\nexpect @ConsentScreen.active == true\n"
                   "frames 2\nexpect Startup.exists == false\nexpect @ConsentScreen.active == true\n",
                   &out),
              1);
    EXPECT_NE(out.find("t.scenario:7: expected @ConsentScreen.active == true, got <no script ConsentScreen>"),
              std::string::npos)
        << out;
    // A property name that does not exist gives status 2, unlike a missing object or script, which
    // is an ordinary failed check with status 1.
    EXPECT_EQ(play("frames 1\nexpect Startup.colour == red\n", &out), 2);
    EXPECT_NE(out.find("unknown property 'colour'"), std::string::npos) << out;
}

TEST_F(ScenarioRun, AStartingLoadChoosesTheFirstScene) {
    std::string out;
    // With `load` as the first command, one frame is enough to be in scene 3.
    EXPECT_EQ(play("load 3\nframes 1\nexpect scene == 3\n", &out), 0) << out;
    // Checks of the store before it do not start the game at position 0.
    EXPECT_EQ(play("store clear\nexpect store.int:LevelLock == 0\nload 3\nframes 3\nexpect scene == 3\n"
                   "expect log:\"scene 0 (Start) loaded\" == 0\n",
                   &out),
              0)
        << out;
}

// Covers words with the right shape but a bad value. Several entries sit just past a limit: `load
// 6` is one beyond the last position, 5, and 4294967297 is 2^32 + 1, which would turn into the
// valid position 1 if it were cut to 32 bits.
TEST_F(ScenarioRun, HostileLinesAreRefusedBeforeAnythingRuns) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Some values are refused for their spelling alone: 1e6 is 1000000, well inside the 0 to
    // 10000000 that `frames` takes, yet the exponent form is turned down. A new scene in the build
    // list changes the count and the upper limit quoted in the `load` entry.
    const Case cases[] = {
        // The reader's own forms are not reachable from the file.
        {"expect Nope.=x == 1\n", "t.scenario:1: '=x' is not a field or property name (letters, digits and _)"},
        {"click .=x\n", "t.scenario:1: the object path in '.=x' has an empty name"},
        {"expect =ShowcaseControls.SetFill:1.=field[99999999999999999999] == 1\n",
         "t.scenario:1: '=field' is not a field or property name"},
        {"expect @ShowcaseControls.bar[99999999999999999999] == 1\n",
         "t.scenario:1: the index in 'bar[99999999999999999999]' must be a whole number from 0 to 2147483647 "
         "(out of range)"},
        {"click @ShowcaseControls.bar[\n", "t.scenario:1: 'bar[' has an unclosed ["},
        {"expect @.x == 1\n", "'@' needs a script class name"},
        {"click Canvas//Next\n", "the object path in 'Canvas//Next' has an empty name"},
        {"click Canvas/Next.active\n", "'Canvas/Next.active' has words after the object: 'active'"},
        {"call @ShowcaseControls.bar[0]\n", "'call' needs SELECTOR.Operation"},
        // Numbers are read one way: the way they are used.
        {"store int Coins 1e3\n",
         "t.scenario:1: bad value '1e3': 'store int' needs a whole number from -2147483648 to 2147483647, not "
         "'1e3' (exponents are not read, write the digits)"},
        {"store int Coins 0x10\n", "not '0x10' (hex is not read, write decimal digits)"},
        {"store int Coins 99999999999\n", "not '99999999999' (out of range)"},
        {"store float Volume 1e39\n", "(exponents are not read"},
        {"frames 1e6\n", "t.scenario:1: 'frames' needs a whole number from 0 to 10000000, not '1e6'"},
        {"load 4294967297\n", "t.scenario:1: 'load' needs a build position (the build list has 6 scenes), "
                               "a whole number from 0 to 5, not '4294967297' (out of range)"},
        {"load 6\n", "not '6' (out of range)"},
        {"wait 1e17\n", "t.scenario:1: 'wait' needs seconds, a number from 0 to 86400, not '1e17'"},
        {"wait 100000000000000000\n", "not '100000000000000000' (out of range)"},
        {"until scene == 1 within 1e9\n", "'until' needs seconds after 'within'"},
        {"axis Horizontal 2\n", "bad axis value '2': 'axis' needs a number from -1 to 1"},
        {"drag Canvas/Next 0x5 0\n", "bad distance '0x5'"},
        {"place Bus 1 2 nan\n", "bad coordinate 'nan'"},
        {"insets 90 0 40\n", "t.scenario:1: 'insets'"},
        {"insets 90 0 -40 0\n", "t.scenario:1: bad right inset '-40': 'insets' needs a whole number from 0 to 8192"},
        {"insets 90 0 40 0.5\n", "bad bottom inset '0.5'"},
        // A bad line late in a file is found before the first frame.
        {"frames 1\nexpect scene == 1\nframes 1e6\n", "t.scenario:3: 'frames' needs a whole number"},
        // Not here yet, and said so up front.
        {"expect ads.fullscreens == 0\n", "t.scenario:1: 'ads.fullscreens' is not an ads value (ads.fullscreen, "
                                            "ads.banner:NAME)"},
        {"expect ads.banner:side == true\n", "t.scenario:1: there is no banner 'side' (topleft, box)"},
        {"expect analytics: == 1\n", "t.scenario:1: an analytics value needs an event name after the colon"},
        {"expect analytics.first:Play == 1\n", "'analytics.first:Play' is not an analytics value"},
        {"expect state.nope == 1\n", "t.scenario:1: the game state has no field 'nope'"},
        // Screenshots stay under the folder the run started in.
        {"screenshot ../x.png\n", "'screenshot' writes a .png file under the folder the run started in"},
        {"screenshot /tmp/x.png\n", "given as a relative path without '..', not '/tmp/x.png'"},
        {"screenshot notes.txt\n", "not 'notes.txt'"},
        // A file that checks nothing is a mistake, not a pass.
        {"", "t.scenario: has no commands, so it would check nothing"},
        {"# only a comment\n\n", "t.scenario: has no commands"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(play(c.text, &out), 2) << c.text;
        EXPECT_NE(out.find(c.error), std::string::npos) << c.text << "\n" << out;
    }
}

// These lines read correctly but ask for something the running Showcase scene does not have. Each
// must end with status 1 and a reason after "got", not with the status 2 of a refused line.
TEST_F(ScenarioRun, WhatTheRunningGameLacksFailsTheCheckWithWhy) {
    struct Case {
        const char* line;
        const char* got;
    };
    const Case cases[] = {
        {"expect @ShowcaseControls.bar[0].fill == 1", "got <field 'bar' of ShowcaseControls is not a list>"},
        {"expect @ShowcaseControls.nope == 1", "got <ShowcaseControls has no field 'nope'>"},
        {"expect @ShowcaseControls.kills.active == true", "got <field 'kills' holds no object, so it has no 'active'>"},
        {"click @ShowcaseControls.kills", "got <field 'kills' holds no object>"},
        {"call @ShowcaseControls.bar.Nope", "expected a script with operation Nope on @ShowcaseControls.bar, got none"},
        {"expect @ShowcaseControls.kills == 5e0", "got 0 (and '5e0' is not a number)"},
        {"expect analytics.last:Level == 3", "got <no Level event yet>"},
        {"expect ads.banner:box == true", "got false"},
    };
    for (const Case& c : cases) {
        std::string out;
        // The two lines put in front load scene 5 and run a frame, so the line under test is the
        // third. That is why the check below looks for t.scenario:3 in each case.
        EXPECT_EQ(play(std::string("load 5\nframes 1\n") + c.line + "\n", &out), 1) << c.line;
        EXPECT_NE(out.find("t.scenario:3: expected "), std::string::npos) << out;
        EXPECT_NE(out.find(c.got), std::string::npos) << c.line << "\n" << out;
    }
    std::string out;
    // The counterpart of the table: advert and event values can be read before anything has
    // happened, and give 0 or false. Only `analytics.last`, which needs an event to read from,
    // fails.
    EXPECT_EQ(play("load 5\nframes 1\nexpect ads.fullscreen == 0\nexpect ads.banner:topleft == false\n"
                   "expect analytics:Play == 0\n",
                   &out),
              0)
        << out;
    // An operation's argument is read as the operation's own type.
    EXPECT_EQ(play("load 5\nframes 1\ncall @ShowcaseControls.SetFill 1e3\n", &out), 2);
    EXPECT_NE(out.find("t.scenario:3: operation SetFill takes float, not '1e3'"), std::string::npos) << out;
    // No frame runs between the call and the check, so the operation must take effect at once. The
    // check names `bar` itself without `.fill`, and still compares as the number 0.25.
    EXPECT_EQ(play("load 5\nframes 1\ncall @ShowcaseControls.SetFill 0.25\nexpect @ShowcaseControls.bar == 0.25\n",
                   &out),
              0)
        << out;
}

// Uses the `shots` counter to tell how many presses the Fire button took. The frames between touch
// lines matter, since a tap needs one frame to go down and another to let go.
TEST_F(ScenarioRun, AFingerTapsOrHoldsAnElementWhereItIsAndMeetsOnlyWhatIsThere) {
    std::string out;
    // Tapped: pressed on one frame, let go on the next, so it is down again at once.
    EXPECT_EQ(play("load 5\nframes 1\ntouch 0 tap at Canvas/Fire\nframes 2\ntouch 0 tap at Canvas/Fire 20 -20\n"
                   "frames 2\nexpect @ShowcaseControls.shots == 2\n",
                   &out),
              0)
        << out;
    // Held by one finger and tapped by another: one press, as a second thumb on a held button.
    EXPECT_EQ(play("load 5\nframes 1\ntouch 1 down at Canvas/Fire\nframes 1\ntouch 2 tap at Canvas/Fire\nframes 2\n"
                   "touch 1 move at Canvas/Fire 400 -300\nframes 1\nexpect @ShowcaseControls.shots == 1\n"
                   "touch 1 up\nframes 1\ntouch 3 down 10 10\nframes 1\ntouch 3 move at Canvas/Fire\nframes 1\n"
                   "expect @ShowcaseControls.shots == 1\n",
                   &out),
              0)
        << out;
    // The element is looked up while the game runs, so a path that names nothing is a failed check
    // with status 1. A malformed path such as `Canvas//Next` is refused with 2.
    EXPECT_EQ(play("load 5\nframes 1\ntouch 0 tap at Canvas/Nothing\n", &out), 1);
    EXPECT_NE(out.find("t.scenario:3: expected an active element for Canvas/Nothing"), std::string::npos) << out;
    EXPECT_EQ(play("load 5\nframes 1\ntouch 0 tap 5 5\ntouch 0 up\n", &out), 1);
    EXPECT_NE(out.find("t.scenario:4: expected finger 0 down first"), std::string::npos) << out;
}

TEST_F(ScenarioRun, AFrameLimitEndsALongRun) {
    Options capped;
    capped.frames = 10;
    std::string out;
    EXPECT_EQ(play("frames 5\nwait 60\nexpect scene == 1\n", &out, capped), 1);
    EXPECT_NE(out.find("t.scenario:2: expected the run to end within 10 frames, got more"), std::string::npos) << out;
}

TEST_F(ScenarioRun, TreeShowsWhatThereIsToSelect) {
    std::string out;
    ASSERT_EQ(play("load 5\nframes 1\ntree Canvas/Panel\n", &out), 0) << out;
    // Fixes the layout: the selected object is shown by its full path, its descendants by their
    // own names, two more spaces for each level, with component types after the colon.
    EXPECT_NE(out.find("Canvas/Panel: RectTransform, Image\n"
                       "  Title: RectTransform, Text\n"
                       "  Objective: RectTransform, Text\n"
                       "  HealthBack: RectTransform, Image\n"
                       "    HealthFill: RectTransform, Image\n"),
              std::string::npos)
        << out;
    // Without a selector the listing starts from the scene's own line, and the top objects are
    // indented beneath it.
    ASSERT_EQ(play("load 5\nframes 1\ntree\n", &out), 0) << out;
    EXPECT_NE(out.find("scene 5 (Showcase)\n  City\n"), std::string::npos) << out;
    EXPECT_EQ(play("load 5\nframes 1\ntree Canvas/Nope\n", &out), 1);
    EXPECT_NE(out.find("expected an object for Canvas/Nope, got <no object Canvas/Nope>"), std::string::npos) << out;
}

TEST(ScenarioFile, FoldersAndEmptyFilesAreNotScenarios) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "trelm-scenario-file-test";
    // Clears what an interrupted earlier run may have left, so that missing.scenario is really
    // absent and the other files start fresh.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "empty.scenario").close();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before `load` reads it.
    std::ofstream(dir / "good.scenario") << "store clear\nexpect store.int:Coins == 0\n";
    Scenario s;
    std::string error;
    EXPECT_FALSE(Scenario::load(dir.string(), s, error));
    // Whole messages are compared here, not fragments, so `load` must replace the text in `error`:
    // the same string is passed to each call, and leftovers from the previous one would break the
    // next comparison.
    EXPECT_EQ(error, dir.string() + ": is a folder, not a scenario file");
    EXPECT_FALSE(Scenario::load((dir / "empty.scenario").string(), s, error));
    EXPECT_EQ(error, (dir / "empty.scenario").string() + ": has no commands, so it would check nothing");
    EXPECT_FALSE(Scenario::load((dir / "missing.scenario").string(), s, error));
    EXPECT_EQ(error, (dir / "missing.scenario").string() + ": cannot be read");
    EXPECT_TRUE(Scenario::load((dir / "good.scenario").string(), s, error)) << error;
    EXPECT_EQ(s.commands().size(), 2u);
    // Reached even after a mismatch, because the checks above are EXPECTs and do not leave the
    // test early.
    std::filesystem::remove_all(dir);
}

}
}
