#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace trelm {
namespace {

using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Runs `frames` frames of `work` each through the pacer, as the window loop does: the frame is
// shown after its work plus what the swap blocks for, then the loop sleeps until the pacer's time
// and oversleeps by `late`. Returns when each frame started.
std::vector<Clock::time_point> run(FramePacer& pacer, int frames, Clock::duration work,
                                   Clock::duration swapBlocks = {}, Clock::duration late = {}) {
    std::vector<Clock::time_point> starts;
    Clock::time_point now{};
    for (int i = 0; i < frames; ++i) {
        starts.push_back(now);
        now += work + swapBlocks;
        const Clock::time_point wake = pacer.frameShown(now);
        if (wake > now) now = wake + late;
    }
    return starts;
}

TEST(FramePacer, WithoutVsyncFramesKeepToTheRefreshRateWhateverTheSleepsLateness) {
    struct Case {
        double refreshHz;
        double periodMs;
    };
    for (const Case c : {Case{60, 1000.0 / 60}, Case{144, 1000.0 / 144}, Case{0, 1000.0 / 60}, Case{-1, 1000.0 / 60}}) {
        SCOPED_TRACE(c.refreshHz);
        FramePacer pacer(c.refreshHz, false);
        EXPECT_TRUE(pacer.pacing());
        const auto starts = run(pacer, 301, milliseconds(2), {}, microseconds(300));
        // 300 periods after the first frame, give or take one oversleep: lateness does not add up.
        EXPECT_NEAR(ms(starts.back() - starts.front()), 300 * c.periodMs, 0.5);
        for (std::size_t i = 1; i < starts.size(); ++i) ASSERT_GE(ms(starts[i] - starts[i - 1]), c.periodMs * 0.95);
    }
}

TEST(FramePacer, ASlowFrameIsNotMadeUpWithABurstOfQuickOnes) {
    FramePacer pacer(60, false);
    // A paced quick frame, then a 100 ms one (a scene load) shown far past its deadline: no wait.
    const Clock::time_point quick = pacer.frameShown(Clock::time_point{} + milliseconds(1));
    const Clock::time_point slowEnd = quick + milliseconds(100);
    EXPECT_LE(pacer.frameShown(slowEnd), slowEnd);
    // The next quick frame waits a whole period again instead of running at once to catch up.
    const Clock::time_point quickEnd = slowEnd + milliseconds(1);
    EXPECT_NEAR(ms(pacer.frameShown(quickEnd) - slowEnd), 1000.0 / 60, 0.01);
}

TEST(FramePacer, WithVsyncItPacesOnlyWhenTheSwapDoesNotWait) {
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    struct Case {
        const char* what;
        Clock::duration work, swapBlocks;
        bool paces;
    };
    const Case cases[] = {
        {"swap waits for the display", milliseconds(3), period - milliseconds(3), false},
        {"frames slower than the display", milliseconds(40), {}, false},
        {"swap returns at once", milliseconds(1), {}, true},
        {"swap returns at once, frames a third of a period", period / 3, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(60, true);
        EXPECT_FALSE(pacer.pacing());
        const auto starts = run(pacer, FramePacer::sampleFrames * 5, c.work, c.swapBlocks);
        EXPECT_EQ(pacer.pacing(), c.paces);
        if (c.paces) {
            // Once it paces, frames come one period apart.
            const auto tail = starts.end() - 61;
            EXPECT_NEAR(ms(starts.back() - *tail), 60 * ms(period), 0.5);
        }
    }
}

}
}
