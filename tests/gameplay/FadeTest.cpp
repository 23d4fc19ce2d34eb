/*
 * Checks the overlay's fade by sampling its alpha after every frame: up in about a second, a hold,
 * then down to clear. The rise and the hold take the same time at both frame rates, but the fall
 * takes half as long when frames are twice as long.
 */
#include "LevelFixture.h"

namespace trelm::test {
namespace {

using Fade = Level;

TEST_F(Fade, FadesInOverASecondHoldsAndFadesOutInStepsThatFollowTheFrameRate) {
    struct Case {
        double frameSeconds;
        double outSeconds;  // about how long the fade-out takes
    };
    for (const Case c : {Case{1.0 / 60.0, 4.0}, Case{1.0 / 30.0, 2.0}}) {
        SCOPED_TRACE(std::to_string(1.0 / c.frameSeconds) + " frames a second");
        startLevel(1);
        const double begun = engine.time().time();
        fade->StartFading();
        float peak = 0;
        double reachedFull = -1, gone = -1;
        // Ten seconds leave room for the slowest case, about 1.55 s plus 4 s.
        while (engine.time().time() - begun < 10) {
            frames(1, c.frameSeconds);
            const float a = overlay->alpha();
            peak = std::max(peak, a);
            if (a == 1.0f && reachedFull < 0) reachedFull = engine.time().time() - begun;
            // Alpha is also 0 before the fade begins, so the end counts only after full has been
            // seen.
            if (reachedFull >= 0 && a == 0.0f && gone < 0) gone = engine.time().time() - begun;
        }
        EXPECT_EQ(peak, 1.0f);
        // About a second in, then the 0.55 s hold.
        EXPECT_NEAR(reachedFull, 1.0 + 0.55, 0.15);
        EXPECT_NEAR(gone - reachedFull, c.outSeconds, 0.3);
        EXPECT_EQ(overlay->alpha(), 0.0f) << "a finished fade leaves the overlay clear";
    }
}

TEST_F(Fade, TheFadeInRisesEveryFrame) {
    startLevel(1);
    fade->StartFading();
    float last = overlay->alpha();
    // 50 frames are 0.83 s, still inside the rise of about a second.
    for (int i = 0; i < 50; ++i) {
        frames(1);
        EXPECT_GT(overlay->alpha(), last) << "frame " << i;
        last = overlay->alpha();
    }
}

}
}
