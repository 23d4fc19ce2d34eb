#include "combat/PilotTuning.h"

#include <gtest/gtest.h>

namespace trelm {
namespace {

TEST(PilotTuningTest, EveryStepIsHarderThanTheLastAndLevelsPickTheirStep) {
    const auto steps = pilotTuningSteps();
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps.front().fromLevel, 1);
    EXPECT_EQ(steps.back().fromLevel, 20) << "the last level has a step of its own";
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GT(steps[i].fromLevel, steps[i - 1].fromLevel);
        EXPECT_GT(steps[i].turnRate, steps[i - 1].turnRate);
        EXPECT_LT(steps[i].fireIntervalSeconds, steps[i - 1].fireIntervalSeconds);
        EXPECT_LT(steps[i].spreadDegrees, steps[i - 1].spreadDegrees);
        EXPECT_GT(steps[i].speed, steps[i - 1].speed);
    }
    EXPECT_EQ(&pilotTuningFor(-3), &steps.front());
    EXPECT_EQ(&pilotTuningFor(steps[1].fromLevel - 1), &steps[0]);
    EXPECT_EQ(&pilotTuningFor(steps[1].fromLevel), &steps[1]);
    EXPECT_EQ(&pilotTuningFor(99), &steps.back());
}

}
}
