/*
 * Checks that the governor trades picture quality for frame time and gives it back. Most tests
 * build a bare FrameGovernor over a 60 Hz budget, feed it simulated frame times and read back the
 * level and the quality it proposes, so no clock or drawing is involved. A verdict falls once per
 * window of fed time, which is why the amounts fed are mostly multiples of kWindowSeconds, and why
 * the order of the feeds within a test matters: each one starts from the level and waiting time
 * the last one left. The final test drives the same logic through the Renderer's automatic
 * quality.
 */
#include "platform/render/FrameGovernor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace trelm {
namespace {

// About 16.7 ms, so the 25 and 30 ms frames below are over it and the 8 and 14 ms ones under.
constexpr double kBudget = 1.0 / 60.0;

// Feeds `seconds` of frames of `frameMs` each; how many times the quality changed.
int feed(FrameGovernor& g, double frameMs, double seconds) {
    int changes = 0;
    // The small tolerance keeps rounding in the running sum from adding a frame: 2 s of 25 ms
    // frames must be 80, not 81.
    for (double t = 0; t < seconds - 1e-9; t += frameMs / 1000.0) changes += g.addFrame(frameMs / 1000.0) ? 1 : 0;
    return changes;
}

FrameGovernor governor(RenderQuality base = {}) {
    FrameGovernor g;
    g.setBase(base);
    g.setBudget(kBudget);
    return g;
}

TEST(FrameGovernor, SlowFramesStepDownOneStepEveryTwoSecondsScaleFirstThenShadowsThenReach) {
    RenderQuality base;
    base.shadowMapSize = 2048;
    FrameGovernor g = governor(base);
    // These 76 frames still count towards the first window. Another window's worth brings the
    // total to 3.9 s, so exactly one verdict falls in each pass of the loop.
    EXPECT_EQ(feed(g, 25, 1.9), 0) << "no verdict before two seconds of frames";
    const int steps = static_cast<int>(FrameGovernor::steps().size());
    float lastScale = 1.0f;
    for (int i = 1; i <= steps; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(feed(g, 25, FrameGovernor::kWindowSeconds), 1);
        EXPECT_EQ(g.level(), i);
        const RenderQuality q = g.quality();
        EXPECT_LE(q.renderScale, lastScale);
        lastScale = q.renderScale;
        // The render scale goes all the way down before anything else is touched.
        if (q.shadowMapSize < 2048 || q.drawDistanceScale < 1.0f) {
            EXPECT_FLOAT_EQ(q.renderScale, 0.5f);
        }
        if (q.drawDistanceScale < 1.0f) {
            // The shadow map must have come down from 2048 to 512 before the draw distance is
            // touched.
            EXPECT_EQ(q.shadowMapSize, 512);
        }
        EXPECT_EQ(q.shadows, base.shadows) << "what the player chose stays chosen";
        EXPECT_EQ(q.antialiasing, base.antialiasing);
    }
    EXPECT_EQ(feed(g, 25, 10), 0) << "the last step is the floor";
    EXPECT_NEAR(g.quality().drawDistanceScale, 0.48f, 1e-5f);
}

TEST(FrameGovernor, NeverAsksForMoreThanTheQualityItStartsFrom) {
    RenderQuality low;
    low.renderScale = 0.7f;
    low.drawDistanceScale = 0.6f;
    low.shadowMapSize = 512;
    FrameGovernor g = governor(low);
    feed(g, 30, 2 * FrameGovernor::kWindowSeconds);
    // The level counts steps taken, even those that change nothing: a step to a scale above 0.7
    // leaves the chosen 0.7 standing.
    EXPECT_EQ(g.level(), 2);
    EXPECT_FLOAT_EQ(g.quality().renderScale, 0.7f) << "the first steps are above the chosen scale";
    feed(g, 30, 4 * FrameGovernor::kWindowSeconds);
    EXPECT_EQ(g.quality().shadowMapSize, 512);
    EXPECT_FLOAT_EQ(g.quality().drawDistanceScale, 0.6f);
}

// One slow frame in 12 is about 8%, below the tenth that the percentile ignores; one in five is
// 20%. That row averages only (40 + 4 * 10) / 5 = 16 ms, under the budget, so a governor judging
// by the mean would miss it.
TEST(FrameGovernor, TheNinetiethPercentileDecidesSoRareSpikesDoNotCountButFrequentOnesDo) {
    const struct {
        int slowEvery;  // one frame in this many takes 40 ms, the rest 10 ms
        int level;
    } cases[] = {{20, 0}, {12, 0}, {5, 1}, {2, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slowEvery);
        FrameGovernor g = governor();
        // One window's worth.
        double t = 0;
        for (int i = 0; t < FrameGovernor::kWindowSeconds - 1e-9; ++i) {
            const double frame = i % c.slowEvery == 0 ? 0.040 : 0.010;
            g.addFrame(frame);
            t += frame;
        }
        EXPECT_EQ(g.level(), c.level);
    }
}

TEST(FrameGovernor, StepsBackUpWhenWellUnderAndWaitsLongerAfterHavingHadToStepDown) {
    FrameGovernor g = governor();
    feed(g, 25, 3 * FrameGovernor::kWindowSeconds);
    ASSERT_EQ(g.level(), 3);
    EXPECT_EQ(feed(g, 14, 5 * FrameGovernor::kWindowSeconds), 0) << "just under the budget is no room to spare";
    // Windows at 14 ms earn nothing towards the retry: the whole wait is still to be served at 8
    // ms.
    EXPECT_EQ(feed(g, 8, (FrameGovernor::kWindowsBeforeRetry - 1) * FrameGovernor::kWindowSeconds), 0);
    EXPECT_EQ(feed(g, 8, FrameGovernor::kWindowSeconds), 1);
    EXPECT_EQ(g.level(), 2);
    EXPECT_EQ(feed(g, 8, 2 * FrameGovernor::kWindowSeconds), 2) << "then a step a window while it lasts";
    EXPECT_EQ(g.level(), 0);
    EXPECT_FLOAT_EQ(g.quality().renderScale, 1.0f);
    EXPECT_EQ(feed(g, 8, 10), 0);
}

TEST(FrameGovernor, AFasterDisplayHasASmallerBudgetAndBadTimesAreIgnored) {
    FrameGovernor g = governor();
    g.setBudget(1.0 / 120.0);
    feed(g, 12, FrameGovernor::kWindowSeconds);
    EXPECT_EQ(g.level(), 1) << "12 ms is over a 120 Hz display's time";
    // A rejected time returns false, the same answer as a frame that changes nothing.
    for (double bad : {-1.0, std::nan(""), HUGE_VAL}) EXPECT_FALSE(g.addFrame(bad));
    g.setBudget(0);
    g.setBudget(std::nan(""));
    // Zero and NaN were refused, so the last usable budget stands.
    EXPECT_DOUBLE_EQ(g.budget(), 1.0 / 120.0);
    EXPECT_DOUBLE_EQ(FrameGovernor::percentile90({}), 0.0);
    // Ten unsorted values: the ninth smallest is the answer, so the input need not be in order.
    EXPECT_DOUBLE_EQ(FrameGovernor::percentile90({5, 1, 4, 2, 3, 6, 7, 8, 9, 10}), 9.0);
}

TEST(FrameGovernor, TheRendererFollowsItOnlyUnderAutomaticQuality) {
    Engine engine;
    Renderer& r = engine.service<Renderer>();
    r.setQuality(Renderer::defaultQuality);
    // 200 frames of 30 ms are 6 s, time enough for several verdicts if any were being made.
    for (int i = 0; i < 200; ++i) r.reportFrameTime(0.030);
    EXPECT_FLOAT_EQ(r.quality().renderScale, 1.0f) << "a fixed quality is kept whatever the frames cost";

    r.setAutoQuality(true);
    for (int i = 0; i < 200; ++i) r.reportFrameTime(0.030);
    EXPECT_LT(r.quality().renderScale, 1.0f);
    EXPECT_TRUE(r.quality().shadows);

    // A scene starting puts the same stored choice into effect again: the steps found are kept.
    const float stepped = r.quality().renderScale;
    r.setQuality(Renderer::defaultQuality);
    EXPECT_FLOAT_EQ(r.quality().renderScale, stepped);

    // Choosing another quality starts again from it; leaving auto goes back to it at once.
    r.setQuality(Renderer::lowQuality);
    EXPECT_FLOAT_EQ(r.quality().renderScale, 1.0f);
    EXPECT_FALSE(r.quality().shadows);
    for (int i = 0; i < 200; ++i) r.reportFrameTime(0.030);
    EXPECT_LT(r.quality().renderScale, 1.0f);
    r.setAutoQuality(false);
    EXPECT_FLOAT_EQ(r.quality().renderScale, 1.0f);
}

}
}
