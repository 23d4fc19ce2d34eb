/*
 * Checks how the cause of a lost level is worded, stored and passed on. The first test maps cause
 * and body to a line of text; the others play levels and watch the cause go from noteFailure or
 * the timer into the shared state and the GP_Fail event. The first cause stays until the next
 * level's set-up clears it, and a won level takes none.
 */
#include "LevelFixture.h"

#include "gameplay/FailReason.h"

namespace trelm::test {
namespace {

TEST(FailReasonText, EachCauseNamesTheBodyItWasLostWith) {
    struct Case {
        std::string_view reason, body;
        const char* line;
    } cases[] = {
        {fail::Time, "bus", "Time is up"},
        {fail::Time, "robot", "Time is up"},
        {fail::Water, "bus", "Your bus fell into the water"},
        {fail::Water, "fly", "Your flying bus fell into the water"},
        {fail::Water, "robot", "Your robot fell into the water"},
        {fail::Destroyed, "bus", "Your bus was destroyed"},
        {fail::Destroyed, "fly", "Your flying bus was destroyed"},
        {fail::Destroyed, "robot", "Your robot was destroyed"},
        {"", "bus", ""},  // failed by a call with no cause: the panel's own text alone
    };
    for (const Case& c : cases) EXPECT_EQ(failReasonText(c.reason, c.body), c.line) << c.reason << " " << c.body;
}

using LostLevel = Level;

TEST_F(LostLevel, TheClockRunningOutIsTheCauseTheStateAndTheFailEventCarry) {
    playLevel(1);
    EXPECT_EQ(state().failReason, "");
    // Less than one frame of 1/60 s, so the clock runs out within the two frames that follow.
    timer->time = 0.01f;
    frames(2);
    ASSERT_TRUE(state().gameOver);
    EXPECT_EQ(state().failReason, "time");
    EXPECT_EQ(state().failBody, "bus");
    ASSERT_FALSE(analytics().events().empty());
    EXPECT_EQ(analytics().events().back().name, "GP_Fail");
    EXPECT_EQ(analytics().events().back().value, "1");
    EXPECT_EQ(analytics().events().back().reason, "time");
    EXPECT_NE(Analytics::jsonLine(analytics().events().back(), {}).find("\"reason\":\"time\""), std::string::npos);

    // A later cause does not replace the first, and the next level's set-up clears it.
    noteFailure(engine, fail::Water);
    EXPECT_EQ(state().failReason, "time");
    playLevel(2);
    EXPECT_EQ(state().failReason, "");
    EXPECT_EQ(state().failBody, "");
}

TEST_F(LostLevel, ADeathUnderThePauseKeepsItsCauseAndAWonLevelNotesNone) {
    playLevel(1);
    play->Pause();
    // The cause is noted at once while the loss itself is held back, so it has to survive until
    // Resume.
    noteFailure(engine, fail::Water);
    play->GameOver();
    EXPECT_FALSE(state().gameOver) << "the loss waits for Resume";
    play->Resume();
    EXPECT_TRUE(state().gameOver);
    EXPECT_EQ(state().failReason, "water");

    playLevel(1);
    play->LevelComplete();
    // The level is already won, so this cause must leave failReason as the set-up left it, empty.
    noteFailure(engine, fail::Destroyed);
    EXPECT_EQ(state().failReason, "");
}

}
}
