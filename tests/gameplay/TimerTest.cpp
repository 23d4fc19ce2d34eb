/*
 * Checks the level clock: how it is written, when it runs, and what its last ten seconds do. It
 * counts down only in a level that is started, unpaused and undecided, and running out fails the
 * level through the play controller. The blinking has its own rhythm and goes on through a pause.
 */
#include "LevelFixture.h"

namespace trelm::test {
namespace {

using LevelTimer = Level;

const Color kRed{1, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};

TEST(TimerDisplay, WholeMinutesAndTheRestRoundedOnItsOwnWithNoLeadingZeros) {
    // 119.6 gives one whole minute and 59.6 left over, which rounds to 60 and is not carried,
    // hence "1:60".
    const std::pair<float, const char*> cases[] = {{200, "3:20"}, {330, "5:30"}, {65, "1:5"},   {119.6f, "1:60"},
                                                   {59.4f, "0:59"}, {60, "1:0"},   {0.4f, "0:0"}, {10, "0:10"}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(Timer::display(seconds), shown) << seconds;
}

TEST_F(LevelTimer, CountsOnlyOnceTheLevelHasStartedAndShowsTheLimitFirst) {
    startLevel(10);
    // A marker text shows that the clock writes nothing at all before the start.
    timerText->setText("idle");
    seconds(2);
    EXPECT_EQ(timerText->text(), "idle");
    play->StartLevel();
    frames(1);
    EXPECT_EQ(timerText->text(), "5:30");
    seconds(1);
    EXPECT_EQ(timerText->text(), "5:29");
}

TEST_F(LevelTimer, StandsStillWhilePausedAndStopsForGoodOnceTheLevelIsDecided) {
    playLevel(1);
    seconds(1);
    play->Pause();
    const float left = timer->time;
    const std::string shown = timerText->text();
    seconds(3);
    EXPECT_EQ(timer->time, left);
    EXPECT_EQ(timerText->text(), shown);
    play->Resume();
    seconds(1);
    EXPECT_LT(timer->time, left);
    play->LevelComplete();
    const float atWin = timer->time;
    seconds(2);
    EXPECT_EQ(timer->time, atWin);
}

TEST_F(LevelTimer, TheLastTenSecondsBlinkWithTheAlertAndRunningOutFailsTheLevelAndSilencesIt) {
    playLevel(3);
    timer->time = 10.04f;
    frames(2);  // 10.04 -> 10.023 -> 10.007
    EXPECT_FALSE(alert->isPlaying());
    // The third step of a sixtieth takes 10.007 to 9.99, the first value under ten.
    frames(1);
    EXPECT_TRUE(alert->isPlaying()) << "the alert starts in the frame the clock reaches ten";
    EXPECT_EQ(timerText->color(), kRed);
    seconds(0.5);
    EXPECT_EQ(timerText->color(), kWhite);
    seconds(0.5);
    EXPECT_EQ(timerText->color(), kRed);

    // Winning or pausing does not stop the blinking; only a loss does.
    play->Pause();
    seconds(0.5);
    EXPECT_EQ(timerText->color(), kWhite);
    play->Resume();

    // The half second spent paused does not count. One second before this and 9.5 now exceed the
    // 9.99 that were left.
    seconds(9.5);
    EXPECT_TRUE(state().gameOver);
    EXPECT_TRUE(gameOverPanel->activeSelf());
    EXPECT_EQ(analytics().count("GP_Fail"), 1u);
    seconds(0.5);
    EXPECT_FALSE(alert->isPlaying()) << "the next blink after the loss stops the alert";
    const Color last = timerText->color();
    seconds(1.5);
    EXPECT_EQ(timerText->color(), last) << "and ends the blinking";
}

}
}
