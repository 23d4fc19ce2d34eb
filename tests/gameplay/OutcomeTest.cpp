/*
 * Drives a running level through its controller and checks how it is decided, paused, resumed,
 * respawned and left. The tests seed the store where a balance or lock matters, call playLevel,
 * then act on the controller and step time forward, since panels, sound and controls change on
 * timers after the call. Results are read from the shared level flags, the panels' active state
 * and scale, the stored coins and lock, and the analytics, ad and save counts.
 */
#include "LevelFixture.h"

#include <limits>

#include "platform/store/TempFolder.h"

namespace trelm::test {
namespace {

using Outcome = Level;

TEST_F(Outcome, KillsCountPayAndShowAScoreAndTheTargetKillWinsWithThePanelAtTwoToThreeSeconds) {
    // A balance that is not zero shows that each kill adds 100 to what is there: 40 becomes 140,
    // then 240 and, after the win, 340.
    store().setInt(keys::Coins, 40);
    // The lock equals the level being played, the one case in which a win raises it, here from 1
    // to 2.
    store().setInt(keys::LevelLock, 1);
    playLevel(1);  // two kills needed

    play->CheckForLevelComplete();
    EXPECT_EQ(killedText->text(), "1");
    EXPECT_EQ(store().getInt(keys::Coins), 140);
    // An assertion that stops the test, because the next lines read child 0 and need it to exist.
    ASSERT_EQ(canvas->childCount(), 1u);
    EXPECT_TRUE(canvas->child(0).activeSelf());
    EXPECT_EQ(canvas->child(0).requireComponent<Text>().text(), "+100");
    EXPECT_FALSE(state().levelComplete);

    play->CheckForLevelComplete();
    EXPECT_EQ(store().getInt(keys::Coins), 240);
    EXPECT_EQ(canvas->childCount(), 2u);
    EXPECT_TRUE(state().levelComplete);
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_FALSE(bikeUI->activeSelf());
    // The map is hidden by scaling it to zero and not by switching it off, so its scale is what
    // has to be checked.
    EXPECT_EQ(map->transform().localScale(), Vec3(0.0f));
    EXPECT_EQ(store().getInt(keys::LevelLock), 2);
    EXPECT_EQ(analytics().count("GP_Success"), 1u);
    EXPECT_EQ(analytics().last("GP_Success"), "1");

    // The steps land either side of the timers: 1.95 s is just before the panel starts, 2.45 s is
    // partway through its growth, and 3.05 s is just past the moment the sound stops.
    seconds(1.95);
    EXPECT_EQ(completePanel->transform().localScale(), Vec3(0.0f)) << "the panel waits two seconds";
    seconds(0.5);
    EXPECT_GT(completePanel->transform().localScale().x, 0.0f);
    EXPECT_FALSE(audioPaused());
    seconds(0.6);
    EXPECT_EQ(completePanel->transform().localScale(), Vec3(1.0f));
    EXPECT_TRUE(audioPaused()) << "all sound stops at three seconds";

    // Kills after the win still count and pay; the lock stays.
    play->CheckForLevelComplete();
    EXPECT_EQ(killedText->text(), "3");
    EXPECT_EQ(store().getInt(keys::Coins), 340);
    EXPECT_EQ(store().getInt(keys::LevelLock), 2);
}

TEST_F(Outcome, CompletingRaisesTheLockOnlyFromTheHighestOpenLevelAndNeverPastTwenty) {
    struct Case {
        int level, lockBefore, lockAfter;
    };
    // Only a win on the level that equals the lock moves it: 5 with lock 5 gives 6, while 5 with
    // lock 6 and 3 with lock 5 change nothing. Level 20 is the last, so its lock stays at 20.
    for (const Case c : {Case{5, 5, 6}, Case{5, 6, 6}, Case{3, 5, 5}, Case{20, 20, 20}, Case{10, 10, 11}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " with the lock at " + std::to_string(c.lockBefore));
        // Written anew for each row, since the win in the row before may have raised it, and
        // before playLevel so that the level starts with it.
        store().setInt(keys::LevelLock, c.lockBefore);
        playLevel(c.level);
        play->LevelComplete();
        EXPECT_EQ(store().getInt(keys::LevelLock), c.lockAfter);
        EXPECT_EQ(store().getInt(keys::Coins), 0) << "completing pays nothing by itself";
    }
}

TEST_F(Outcome, FailingShowsItsPanelAfterTwoSecondsAndSilencesTheLevelAtThree) {
    playLevel(4);
    play->GameOver();
    EXPECT_TRUE(state().gameOver);
    EXPECT_TRUE(gameOverPanel->activeSelf());
    EXPECT_FALSE(bikeUI->activeSelf());
    EXPECT_EQ(analytics().last("GP_Fail"), "4");
    // At 2.9 s the sound still plays; the next step reaches 3.1 s, when the panel is full size and
    // the sound is off.
    seconds(2.9);
    EXPECT_FALSE(audioPaused());
    seconds(0.2);
    EXPECT_EQ(gameOverPanel->transform().localScale(), Vec3(1.0f));
    EXPECT_TRUE(audioPaused());
}

TEST_F(Outcome, TheFlagsKeepADecidedOrPausedLevelAsItIs) {
    // The first call puts the level in a state and the second must not alter it, so the expected
    // flags are those of the first call alone. Exactly one flag is true in each row, and each
    // panel has to match its flag.
    struct Case {
        const char* name;
        std::function<void(TrelmPlay&)> first, then;
        bool complete, failed, paused;
    };
    const Case cases[] = {
        {"fail while paused", [](TrelmPlay& p) { p.Pause(); }, [](TrelmPlay& p) { p.GameOver(); }, false, false, true},
        {"win while paused", [](TrelmPlay& p) { p.Pause(); }, [](TrelmPlay& p) { p.LevelComplete(); }, false, false, true},
        {"pause after a win", [](TrelmPlay& p) { p.LevelComplete(); }, [](TrelmPlay& p) { p.Pause(); }, true, false, false},
        {"pause after a loss", [](TrelmPlay& p) { p.GameOver(); }, [](TrelmPlay& p) { p.Pause(); }, false, true, false},
        {"win after a loss", [](TrelmPlay& p) { p.GameOver(); }, [](TrelmPlay& p) { p.LevelComplete(); }, false, true, false},
        {"fail after a win", [](TrelmPlay& p) { p.LevelComplete(); }, [](TrelmPlay& p) { p.GameOver(); }, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playLevel(2);
        c.first(*play);
        c.then(*play);
        EXPECT_EQ(state().levelComplete, c.complete);
        EXPECT_EQ(state().gameOver, c.failed);
        EXPECT_EQ(state().pause, c.paused);
        EXPECT_EQ(completePanel->activeSelf(), c.complete);
        EXPECT_EQ(gameOverPanel->activeSelf(), c.failed);
        EXPECT_EQ(pausePanel->activeSelf(), c.paused);
    }
}

TEST_F(Outcome, AKillThatReachesTheTargetAfterALossRaisesTheWinFlagButShowsNothing) {
    playLevel(1);
    play->GameOver();
    play->CheckForLevelComplete();
    play->CheckForLevelComplete();
    // The kill count raises this flag even after a loss, but the loss blocks the panel and the
    // event. The flag alone therefore does not prove that a win was shown.
    EXPECT_TRUE(state().levelComplete);
    EXPECT_FALSE(completePanel->activeSelf());
    EXPECT_EQ(analytics().count("GP_Success"), 0u);
}

TEST_F(Outcome, AScoreThatCannotBeShownIsLoggedAndTheKillStillCounts) {
    playLevel(1);
    // The score's parent is looked up by name, so renaming the canvas makes that lookup fail while
    // the rest of the level stays intact.
    canvas->setName("Elsewhere");
    play->CheckForLevelComplete();
    EXPECT_EQ(logged("no active object named 'ControlsCanvas'"), 1u);
    EXPECT_EQ(state().enemyKilled, 1);
    EXPECT_EQ(store().getInt(keys::Coins), 100);
}

TEST_F(Outcome, KillCoinsStopAtTheLargestBalanceInsteadOfWrappingRound) {
    constexpr int most = std::numeric_limits<int>::max();
    // Leaves room for 50 coins when a kill pays 100, so the first kill has to be cut short at the
    // limit. The second starts at the limit and must add nothing.
    store().setInt(keys::Coins, most - 50);
    playLevel(3);
    play->CheckForLevelComplete();
    EXPECT_EQ(store().getInt(keys::Coins), most);
    play->CheckForLevelComplete();
    EXPECT_EQ(store().getInt(keys::Coins), most);
}

// A crash right after the player saw the level decided must not take the outcome with it.
TEST_F(Outcome, TheStoreIsSavedOnceWhenTheLevelIsWonOrLostAndNotForEachKill) {
    struct Case {
        const char* name;
        std::function<void(TrelmPlay&)> decide;
        int lockAfter, coinsAfter;
    };
    // Both rows begin with one kill worth 100. A second kill wins, giving 200 coins and lock 2; a
    // loss keeps the 100 coins and lock 1.
    const Case cases[] = {
        {"won by the second kill", [](TrelmPlay& p) { p.CheckForLevelComplete(); }, 2, 200},
        {"lost after a kill", [](TrelmPlay& p) { p.GameOver(); }, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // A store on disk, unlike one in memory, can be opened a second time below to see what was
        // really saved.
        engine.service<StoreService>().setStore(SettingsStore::open(folder / "settings.db", engine.log()));
        // Has to follow the swap of stores, or the lock would be written to the store just
        // replaced.
        store().setInt(keys::LevelLock, 1);
        playLevel(1);  // two kills needed
        // Taken after the level has started, so saves made during setup do not count towards the
        // one expected here.
        const auto before = store().commitCount();
        play->CheckForLevelComplete();
        EXPECT_EQ(store().commitCount(), before) << "a kill waits for the next save";
        c.decide(*play);
        EXPECT_EQ(store().commitCount(), before + 1);
        // What a second run would find if this one died now.
        auto reread = SettingsStore::open(folder / "settings.db", engine.log());
        EXPECT_EQ(reread->getInt(keys::LevelLock), c.lockAfter);
        EXPECT_EQ(reread->getInt(keys::Coins), c.coinsAfter);
        reread.reset();
        // In the lost row this is the kill that reaches the target after the loss, so even a newly
        // raised win flag must not cause another save.
        play->CheckForLevelComplete();
        play->LevelComplete();
        EXPECT_EQ(store().commitCount(), before + 1) << "once per level";
        // Takes the file store out of use before the folder goes out of scope at the end of this
        // pass.
        engine.service<StoreService>().setStore(SettingsStore::inMemory());
    }
}

TEST_F(Outcome, ABodyLostWhilePausedEndsTheLevelAsALossOnResume) {
    playLevel(6);
    play->Pause();
    seconds(1.2);
    damage(*bus).ApplyDamage(1000000, nullptr);  // the world runs on under the pause panel
    // Gives the level frames in which to notice the lost body, so the checks show that the loss is
    // held back and not just unseen.
    frames(2);
    EXPECT_TRUE(state().pause);
    EXPECT_FALSE(state().gameOver) << "nothing is decided while paused";
    const std::size_t errorsBefore = engine.log().count(LogLevel::Error);

    play->Resume();
    EXPECT_FALSE(state().pause);
    EXPECT_TRUE(state().gameOver);
    EXPECT_TRUE(gameOverPanel->activeSelf());
    EXPECT_EQ(analytics().last("GP_Fail"), "6");
    // Resume turns the sound back on, and the loss it reveals silences it only three seconds
    // later.
    EXPECT_FALSE(audioPaused());
    // Past both the point where Resume would bring back the controls, about 1 s, and the
    // switch-off of the pause panel at 1.1 s.
    seconds(1.2);
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_FALSE(bikeUI->activeSelf()) << "the controls stay away under the failed panel";
    seconds(2);
    EXPECT_EQ(gameOverPanel->transform().localScale(), Vec3(1.0f));
    EXPECT_TRUE(audioPaused());
    EXPECT_EQ(engine.log().count(LogLevel::Error), errorsBefore) << "no content error on the way";
    play->Pause();
    EXPECT_FALSE(state().pause) << "a lost level cannot be paused";
}

TEST_F(Outcome, ABodyLostWhilePausedIsNoLossWhenTheWinCameFirst) {
    playLevel(1);
    play->CheckForLevelComplete();
    play->Pause();
    play->CheckForLevelComplete();  // the win, waiting for Resume
    play->GameOver();               // then the body
    // Both outcomes came up during the pause. The win flag was already raised by the second kill,
    // so Resume shows the win and the later loss is dropped.
    play->Resume();
    EXPECT_TRUE(state().levelComplete);
    EXPECT_FALSE(state().gameOver);
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_FALSE(gameOverPanel->activeSelf());
}

TEST_F(Outcome, PauseFreezesTheBodyAndTheSoundAndResumeBringsTheControlsBackAfterItsAnimation) {
    playLevel(6);
    play->Pause();
    EXPECT_TRUE(state().pause);
    // Pausing holds the body by making it kinematic. The time scale is left alone, so timers and
    // damage carry on under the panel.
    EXPECT_TRUE(kinematic(*bus));
    EXPECT_TRUE(audioPaused());
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_FALSE(bikeUI->activeSelf());
    EXPECT_EQ(analytics().last("GP_Pause"), "6");
    EXPECT_EQ(engine.time().timeScale(), 1.0f) << "the world goes on";
    seconds(0.9);
    EXPECT_EQ(engine.service<Ads>().fullscreenRequests(), 0);
    seconds(0.2);
    EXPECT_EQ(pausePanel->transform().localScale(), Vec3(1.0f));
    EXPECT_EQ(engine.service<Ads>().fullscreenRequests(), 1) << "an ad once the panel is in";

    play->Resume();
    EXPECT_FALSE(state().pause);
    EXPECT_FALSE(kinematic(*bus));
    EXPECT_FALSE(audioPaused());
    // Resume's steps in order: at 0.9 s the controls are still hidden, at 1.05 s the panel has
    // shrunk to nothing and they are back, and at 1.15 s the panel object itself is off.
    seconds(0.9);
    EXPECT_FALSE(bikeUI->activeSelf());
    seconds(0.15);
    EXPECT_EQ(pausePanel->transform().localScale(), Vec3(0.0f));
    EXPECT_TRUE(bikeUI->activeSelf());
    EXPECT_EQ(map->transform().localScale(), Vec3(1.0f));
    EXPECT_TRUE(pausePanel->activeSelf());
    seconds(0.1);
    EXPECT_FALSE(pausePanel->activeSelf()) << "switched off 1.1 s after Resume";
}

TEST_F(Outcome, AWinThatComesWhilePausedIsShownOnResumeWithTheControlsKeptHidden) {
    store().setInt(keys::LevelLock, 1);
    playLevel(1);
    play->CheckForLevelComplete();
    play->Pause();
    play->CheckForLevelComplete();
    // The flag goes up with the deciding kill, but the panel and the raised lock wait for Resume.
    EXPECT_TRUE(state().levelComplete);
    EXPECT_FALSE(completePanel->activeSelf());
    EXPECT_EQ(store().getInt(keys::LevelLock), 1);

    seconds(2);
    play->Resume();
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_EQ(store().getInt(keys::LevelLock), 2);
    EXPECT_EQ(analytics().count("GP_Success"), 1u);
    seconds(1.5);
    EXPECT_FALSE(bikeUI->activeSelf()) << "the controls stay away under the complete panel";
    EXPECT_EQ(map->transform().localScale(), Vec3(0.0f));
    EXPECT_FALSE(pausePanel->activeSelf());
    // Now 3.1 s after Resume, past the three-second mark of a win that is first shown at Resume.
    seconds(1.6);
    EXPECT_EQ(completePanel->transform().localScale(), Vec3(1.0f));
    EXPECT_TRUE(audioPaused());
    play->Pause();
    EXPECT_FALSE(state().pause) << "a won level cannot be paused";
}

TEST_F(Outcome, APauseSoonAfterResumeKeepsItsPanelAndTheControlsHidden) {
    playLevel(2);
    play->Pause();
    seconds(1.2);
    play->Resume();
    // Half a second in, the first Resume still has its later steps ahead of it, and the new pause
    // must keep them from taking effect.
    seconds(0.5);
    play->Pause();
    seconds(1.5);  // past both the first Resume's switch-off and its animation's end
    EXPECT_TRUE(pausePanel->activeSelf());
    EXPECT_EQ(pausePanel->transform().localScale(), Vec3(1.0f));
    EXPECT_FALSE(bikeUI->activeSelf());
    EXPECT_TRUE(audioPaused());

    // A second Resume soon after the first does not have its panel cut short by the first's call.
    play->Resume();
    // Counted from the first of these two Resumes, the second comes at 0.5 s. The check at 1.3 s
    // is past the first one's switch-off at 1.1 s but before the second's at 1.6 s; at 1.7 s the
    // panel is gone.
    seconds(0.3);
    play->Pause();
    seconds(0.2);
    play->Resume();
    seconds(0.8);
    EXPECT_TRUE(pausePanel->activeSelf());
    seconds(0.4);
    EXPECT_FALSE(pausePanel->activeSelf());
    EXPECT_TRUE(bikeUI->activeSelf());
}

TEST_F(Outcome, ResumeWithoutAPauseStillFreesTheBodyAndShowsTheControls) {
    playLevel(3);
    // Made kinematic without Pause, so the pause flag is down and Resume has to free the body
    // regardless of it.
    bus->requireComponent<Rigidbody>().setIsKinematic(true);  // parked by a bar
    play->HideControlles();
    play->Resume();
    EXPECT_FALSE(kinematic(*bus));
    seconds(1.05);
    EXPECT_TRUE(bikeUI->activeSelf());
}

TEST_F(Outcome, RespawnPutsTheBodyBackAtTheStartAndFromThePausePanelGoesBackIntoPlay) {
    playLevel(12);
    Rigidbody& body = bus->requireComponent<Rigidbody>();
    bus->transform().setPosition(Vec3(300, 40, 300));
    // With both a far position and a speed set, Respawn must move the body and also stop it, or it
    // would roll away from the start.
    body.setVelocity(Vec3(0, 0, 20));
    play->Respawn();
    EXPECT_NEAR(glm::distance(bus->transform().position(), startPoint(1)), 0.0f, 1e-4f);
    EXPECT_NEAR(bus->transform().eulerAngles().y, 10.0f, 1e-3f);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_EQ(body.velocity(), Vec3(0.0f));

    // Changing mode puts another body in play, and Respawn has to move that one and not the bus.
    play->ChangeMode("fly");
    flyBus->transform().setPosition(Vec3(-50, 90, 10));
    play->Pause();
    play->Respawn();
    EXPECT_NEAR(glm::distance(flyBus->transform().position(), startPoint(1)), 0.0f, 1e-4f);
    EXPECT_FALSE(state().pause);
    EXPECT_FALSE(kinematic(*flyBus));
    EXPECT_FALSE(audioPaused());

    play->GameOver();
    flyBus->transform().setPosition(Vec3(5, 5, 5));
    play->Respawn();
    EXPECT_EQ(flyBus->transform().position(), Vec3(5, 5, 5)) << "a lost level stays where it ended";
}

TEST_F(Outcome, LeavingTheLevelLoadsItsSceneWithTheTimeScaleBackAtOne) {
    struct Case {
        const char* name;
        std::function<void(TrelmPlay&)> leave;
        int currentBefore, currentAfter, scene, ads;
        const char* event;
    };
    // Leaving for the next level stores the new number, 10 to 11, but stops at 20. The event still
    // carries the number of the level left, and replay alone asks for no ad.
    const Case cases[] = {
        {"next level", [](TrelmPlay& p) { p.NextLevel(); }, 10, 11, 2, 1, "GP_Next"},
        {"next after the last", [](TrelmPlay& p) { p.NextLevel(); }, 20, 20, 2, 1, "GP_Next"},
        {"menu", [](TrelmPlay& p) { p.GotoMenu(); }, 7, 7, 1, 1, "GP_Home"},
        {"replay", [](TrelmPlay& p) { p.Replay(); }, 7, 7, 4, 0, "GP_Restart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        playLevel(c.currentBefore);
        // The request count runs on across the rows, so only the difference is compared.
        const int ads = engine.service<Ads>().fullscreenRequests();
        engine.time().setTimeScale(0.5f);
        c.leave(*play);
        EXPECT_EQ(engine.time().timeScale(), 1.0f);
        EXPECT_EQ(store().getInt(keys::CurrentLevel), c.currentAfter);
        EXPECT_EQ(analytics().last(c.event), std::to_string(c.currentBefore));
        EXPECT_EQ(engine.service<Ads>().fullscreenRequests() - ads, c.ads);
        EXPECT_EQ(state().cursorLock, c.scene == 4) << "only a replay keeps the pointer lock allowed";
        // The scene changes on the next frame and not inside the call, which is why the flags
        // above are read first.
        frames(1);
        EXPECT_EQ(engine.activeSceneIndex(), c.scene);
        if (c.scene == 4) {
            frames(1);
            // The reload makes a new controller, so it is looked up again instead of using the
            // pointer from before the replay.
            ASSERT_TRUE(TrelmPlay::trelmPlayScript(engine));
            EXPECT_FALSE(TrelmPlay::trelmPlayScript(engine)->levelStarted) << "a fresh controller, at its briefing";
            EXPECT_TRUE(story->activeSelf());
        }
    }
}

}
}
