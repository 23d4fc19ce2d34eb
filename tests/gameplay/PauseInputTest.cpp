/*
 * Checks the pauses that come from outside the pause panel: a key or gamepad button, and the
 * application losing its focus. Each is tried during the briefing, in play and after the level is
 * decided, and only the middle one may pause. startLevel stops at the briefing; StartLevel begins
 * play.
 */
#include "platform/input/Gamepad.h"
#include "platform/input/Input.h"
#include "LevelFixture.h"

namespace trelm::test {
namespace {

using PauseInput = Level;

// A player's tap of `key`: down for one frame, up the next.
void tap(Engine& engine, const char* key) {
    // Both changes are made before a frame runs, so two frames follow to take in the press and
    // then the release.
    Input& input = engine.service<Input>();
    input.setKey(key, true);
    input.setKey(key, false);
    for (int i = 0; i < 2; ++i) engine.runFrame(1.0 / 60.0);
}

TEST_F(PauseInput, EscapeAndTheGamepadsStartButtonPauseAndResumeARunningLevel) {
    for (const char* key : {"escape", Gamepad::kStart}) {
        SCOPED_TRACE(key);
        startLevel(5);
        tap(engine, key);
        EXPECT_FALSE(state().pause) << "the briefing is not paused";
        play->StartLevel();
        tap(engine, key);
        EXPECT_TRUE(state().pause);
        EXPECT_TRUE(pausePanel->activeSelf());
        // Ten frames are far less than the panel's one-second animation, so the second tap resumes
        // while the panel is still growing.
        frames(10);
        tap(engine, key);
        EXPECT_FALSE(state().pause);
        play->GameOver();
        tap(engine, key);
        EXPECT_FALSE(state().pause) << "a lost level is not paused";
    }
}

TEST_F(PauseInput, LosingTheFocusPausesARunningLevelWithItsPanelAndComingBackLeavesItPaused) {
    startLevel(7);
    engine.setApplicationPaused(true);
    engine.setApplicationPaused(false);
    EXPECT_FALSE(state().pause) << "nothing to pause during the briefing";

    play->StartLevel();
    frames(1);
    engine.setApplicationPaused(true);
    EXPECT_TRUE(state().pause);
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_TRUE(kinematic(*bus));
    EXPECT_TRUE(audioPaused());
    engine.setApplicationPaused(false);
    frames(2);
    EXPECT_TRUE(state().pause) << "the player resumes when ready";

    play->Resume();
    play->LevelComplete();
    engine.setApplicationPaused(true);
    EXPECT_FALSE(state().pause);
}

}
}
