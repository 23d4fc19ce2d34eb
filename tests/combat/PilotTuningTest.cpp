/*
 * Checks that the jet's tuning table starts at level 1, ends at level 20 and gets harder with each
 * step, and that a level finds the right step in it.
 */
#include "platform/packages/flight/PilotTuning.h"

#include <gtest/gtest.h>

#include "support/GameData.h"

namespace trelm {
namespace {

// The jets' steps live in the enemy table; they still rise with the level.
TEST(PilotTuningTest, EveryStepIsHarderThanTheLastAndLevelsPickTheirStep) {
    const auto& steps = test::sourceContent()->kind("jet")->pilotSteps;
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.front().fromLevel, 1);
    EXPECT_EQ(steps.back().fromLevel, 20) << "the last level has a step of its own";
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GT(steps[i].fromLevel, steps[i - 1].fromLevel);
        EXPECT_GT(steps[i].tuning.turnRate, steps[i - 1].tuning.turnRate);
        EXPECT_LT(steps[i].tuning.fireIntervalSeconds, steps[i - 1].tuning.fireIntervalSeconds);
        EXPECT_LT(steps[i].tuning.spreadDegrees, steps[i - 1].tuning.spreadDegrees);
        EXPECT_GT(steps[i].tuning.speed, steps[i - 1].tuning.speed);
    }
    // Comparing addresses requires tuningFor() to return the table's own entry, not a copy. Levels
    // outside the table fall to the nearest end; were the second step to start at 5, level 4 would
    // still get the first.
    EXPECT_EQ(&tuningFor(steps, -3), &steps.front().tuning);
    EXPECT_EQ(&tuningFor(steps, steps[1].fromLevel - 1), &steps[0].tuning);
    EXPECT_EQ(&tuningFor(steps, steps[1].fromLevel), &steps[1].tuning);
    EXPECT_EQ(&tuningFor(steps, 99), &steps.back().tuning);
}

}
}
