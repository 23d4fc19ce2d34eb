/*
 * Checks the level's sounds by reading their samples, so nothing has to be played. One test covers
 * length, loudness and sharing of the clips, the other the rhythm of the time alert.
 */
#include "gameplay/LevelSounds.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace trelm {
namespace {

// The largest distance from zero in either direction. A clip without samples gives 0 and so fails
// the audibility check.
float peak(const AudioClip& clip) {
    float p = 0;
    for (float s : clip.samples()) p = std::max(p, std::abs(s));
    return p;
}

TEST(LevelSounds, EverySoundIsMadeOnceAudibleAndWithinRange) {
    struct Case {
        const char* name;
        const ClipPtr& clip;
        double seconds;
    };
    const Case cases[] = {
        {"typing", LevelSounds::typing(), 0.56},
        {"time alert", LevelSounds::timeAlert(), 1.0},
        {"explosion", LevelSounds::explosion(), 1.4},
        {"hit 1", LevelSounds::hits().at(0), 0.16},
        {"hit 2", LevelSounds::hits().at(1), 0.2},
        {"hit 3", LevelSounds::hits().at(2), 0.13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.clip);
        EXPECT_NEAR(c.clip->seconds(), c.seconds, 1e-3);
        EXPECT_GT(peak(*c.clip), 0.2f);
        EXPECT_LE(peak(*c.clip), 1.0f);
    }
    // Compares pointers: asking twice must hand out the same clip and not build a second one.
    EXPECT_EQ(LevelSounds::typing().get(), LevelSounds::typing().get());
    EXPECT_EQ(LevelSounds::hits().size(), 3u);
    EXPECT_NE(LevelSounds::hits()[0]->name(), LevelSounds::hits()[1]->name());
}

TEST(LevelSounds, TheAlertBeepsTwiceASecondInStepWithTheBlinking) {
    const auto s = LevelSounds::timeAlert()->samples();
    // Gives the peak of a short window from t seconds on. The size check keeps a window near the
    // end inside the clip.
    const auto loudAt = [&](double t) {
        const auto from = static_cast<std::size_t>(t * AudioClip::kSampleRate);
        float p = 0;
        for (std::size_t i = from; i < from + 2400 && i < s.size(); ++i) p = std::max(p, std::abs(s[i]));
        return p;
    };
    // Beeps begin at 0 and 0.5 s with silence between them. The windows start a little after each
    // onset, where the tone is already loud.
    EXPECT_GT(loudAt(0.02), 0.2f);
    EXPECT_LT(loudAt(0.3), 1e-4f);
    EXPECT_GT(loudAt(0.52), 0.2f);
    EXPECT_LT(loudAt(0.8), 1e-4f);
}

}
}
