/*
 * Parses each built-in music score, renders it to a clip and checks that length and loudness hold
 * up as a loop. The rendered samples are measured in short overlapping windows that wrap past the
 * end.
 */
#include "scenes/MusicThemes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/MusicScore.h"

namespace trelm {
namespace {

// Root mean square of n samples from `from`. The index wraps, so a window starting near the end
// carries on into the beginning, as looped playback does. Needs a non-empty span and n above zero.
float windowRms(std::span<const float> s, std::size_t from, std::size_t n) {
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float v = s[(from + i) % s.size()];
        sum += double(v) * v;
    }
    return static_cast<float>(std::sqrt(sum / double(n)));
}

// Both themes read, last 15 to 40 seconds, and never fall silent, not even across the loop's seam.
TEST(MusicThemes, BothThemesReadAndSoundAllTheWayRound) {
    Log log(false);
    for (MusicTheme theme : {MusicTheme::Menu, MusicTheme::Level}) {
        const ScoreResult read = parseScore(musicScoreText(theme), "theme");
        ASSERT_TRUE(read.ok()) << read.error;
        const auto clip = musicClip(theme, log);
        ASSERT_TRUE(clip);
        EXPECT_NEAR(clip->seconds(), read.score.loopSeconds(), 1e-3);
        EXPECT_GT(clip->seconds(), 15.0);
        EXPECT_LT(clip->seconds(), 40.0);
        const auto s = clip->samples();
        const std::size_t window = AudioClip::kSampleRate / 8;
        float quietest = 1;
        for (std::size_t at = 0; at < s.size(); at += window / 2) quietest = std::min(quietest, windowRms(s, at, window));
        EXPECT_GT(quietest, 0.01f) << clip->name() << " has a gap";
        // Half this window lies before the loop point and half after it.
        const std::size_t seam = s.size() - window / 2;
        EXPECT_GT(windowRms(s, seam, window), 0.01f) << clip->name() << " drops out where it loops";
    }
    EXPECT_EQ(log.count(LogLevel::Error), 0u);
}

}
}
