#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "SignalStats.h"

namespace trelm {
namespace {

using test::peak;
using test::rms;
using test::zeroCrossings;

constexpr float kRate = AudioClip::kSampleRate;

struct ToneCase {
    Waveform wave;
    float freq;
    float seconds;
    float volume;
    // Smoothing the edges of a very high square or saw rounds its peaks off.
    float minPeak = 0.9f;
};

class ToneTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(ToneTest, LengthFrequencyAndLevel) {
    auto c = GetParam();
    auto clip = AudioClip::tone(c.freq, c.seconds, c.volume, c.wave);
    ASSERT_EQ(clip->frames(), static_cast<std::size_t>(std::lround(c.seconds * kRate)));
    EXPECT_NEAR(clip->seconds(), c.seconds, 1.0 / kRate);

    // Two sign changes per cycle for every shape.
    float expected = 2.0f * c.freq * c.seconds;
    EXPECT_NEAR(zeroCrossings(clip->samples()), expected, std::max(2.0f, expected * 0.01f));

    float p = peak(clip->samples());
    EXPECT_LE(p, std::min(c.volume, 1.0f) + 1e-6f);
    EXPECT_GE(p, c.minPeak * std::min(c.volume, 1.0f));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ToneTest,
                         ::testing::Values(ToneCase{Waveform::Sine, 440.0f, 0.5f, 0.8f},
                                           ToneCase{Waveform::Square, 220.0f, 0.25f, 0.5f},
                                           ToneCase{Waveform::Saw, 1000.0f, 0.2f, 1.0f},
                                           ToneCase{Waveform::Triangle, 330.0f, 0.3f, 0.7f},
                                           // High notes must not fold back and change the pitch.
                                           ToneCase{Waveform::Square, 5000.0f, 0.1f, 1.0f, 0.6f},
                                           ToneCase{Waveform::Saw, 7000.0f, 0.1f, 1.0f, 0.6f},
                                           // Over-loud requests are held to full scale.
                                           ToneCase{Waveform::Sine, 100.0f, 0.2f, 3.0f}));

TEST(AudioClipTest, EveryGeneratorStartsAndEndsQuietlyWithinRange) {
    struct Case {
        const char* what;
        std::shared_ptr<const AudioClip> clip;
    };
    const Case cases[] = {
        {"square tone", AudioClip::tone(440.0f, 0.2f, 1.0f, Waveform::Square)},
        {"saw tone", AudioClip::tone(200.0f, 0.2f, 1.0f, Waveform::Saw)},
        {"noise", AudioClip::noiseBurst(0.5f, 1.0f, 7)},
        {"click", AudioClip::click()},
        {"sweep", AudioClip::sweep(200.0f, 2000.0f, 0.3f, 1.0f, Waveform::Saw)},
        {"tiny tone", AudioClip::tone(440.0f, 0.001f, 1.0f, Waveform::Square)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = c.clip->samples();
        ASSERT_GT(s.size(), 4u);
        // A first or last sample far from zero is an audible pop.
        EXPECT_LT(std::fabs(s.front()), 0.02f);
        EXPECT_LT(std::fabs(s.back()), 0.02f);
        EXPECT_LE(peak(s), 1.0f);
        for (float v : s) ASSERT_TRUE(std::isfinite(v));
    }
}

TEST(AudioClipTest, NonPositiveLengthGivesEmptyClip) {
    EXPECT_EQ(AudioClip::tone(440.0f, 0.0f)->frames(), 0u);
    EXPECT_EQ(AudioClip::noiseBurst(-1.0f)->frames(), 0u);
    EXPECT_EQ(AudioClip::sweep(100.0f, 200.0f, 0.0f)->frames(), 0u);
    EXPECT_EQ(AudioClip::loopTone(0.0f, 1.0f)->frames(), 0u);
}

TEST(AudioClipTest, SweepGlidesFromStartToEndPitch) {
    for (auto [f0, f1] : {std::pair{200.0f, 2000.0f}, std::pair{3000.0f, 300.0f}, std::pair{0.0f, 1000.0f}}) {
        SCOPED_TRACE(testing::Message() << f0 << " -> " << f1);
        float seconds = 1.0f;
        auto clip = AudioClip::sweep(f0, f1, seconds, 1.0f);
        auto s = clip->samples();
        // Count over the first and last 5%, where the pitch is close to the end points.
        std::size_t slice = s.size() / 20;
        float headHz = zeroCrossings(s.first(slice)) / 2.0f / (slice / kRate);
        float tailHz = zeroCrossings(s.last(slice)) / 2.0f / (slice / kRate);
        bool exponential = f0 > 0.0f && f1 > 0.0f;
        // Mean pitch over each slice of the glide; the slice covers 5% of the way.
        auto at = [&](float t) { return exponential ? f0 * std::pow(f1 / f0, t) : f0 + (f1 - f0) * t; };
        float headMean = exponential ? (at(0.05f) - at(0.0f)) / std::log(at(0.05f) / at(0.0f)) : at(0.025f);
        float tailMean = exponential ? (at(1.0f) - at(0.95f)) / std::log(at(1.0f) / at(0.95f)) : at(0.975f);
        EXPECT_NEAR(headHz, headMean, headMean * 0.1f + 25.0f);
        EXPECT_NEAR(tailHz, tailMean, tailMean * 0.1f + 25.0f);
    }
}

TEST(AudioClipTest, LoopToneWrapsWithoutASeam) {
    for (auto wave : {Waveform::Sine, Waveform::Triangle}) {
        auto clip = AudioClip::loopTone(110.0f, 0.5f, 0.8f, wave);
        auto s = clip->samples();
        ASSERT_GT(s.size(), 2u);
        EXPECT_NEAR(clip->seconds(), 0.5, 1.0 / 110.0);
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        // Wrapping from the last sample to the first is no bigger a jump than any step inside.
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 1.01f);
        // Steady level throughout: no fade at either end.
        EXPECT_NEAR(rms(s.first(s.size() / 10)), rms(s.last(s.size() / 10)), 0.02f);
        EXPECT_NEAR(zeroCrossings(s), 2.0f * 110.0f * clip->seconds(), 2.0f);
    }
}

TEST(AudioClipTest, NoiseBurstIsRepeatablePerSeedAndDecays) {
    auto a = AudioClip::noiseBurst(1.0f, 0.9f, 42);
    auto b = AudioClip::noiseBurst(1.0f, 0.9f, 42);
    auto c = AudioClip::noiseBurst(1.0f, 0.9f, 43);
    ASSERT_EQ(a->frames(), 48000u);
    EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin()));
    EXPECT_FALSE(std::equal(a->samples().begin(), a->samples().end(), c->samples().begin()));

    auto s = a->samples();
    EXPECT_LE(peak(s), 0.9f + 1e-6f);
    EXPECT_GE(peak(s), 0.5f);
    std::size_t quarter = s.size() / 4;
    EXPECT_LT(rms(s.last(quarter)), 0.1f * rms(s.first(quarter)));
    // The tail is darker (fewer sign changes per sample) than the hit.
    EXPECT_LT(zeroCrossings(s.subspan(3 * quarter, quarter / 2)), zeroCrossings(s.first(quarter / 2)) / 2);
}

TEST(AudioClipTest, ClickIsShortAndBright) {
    auto clip = AudioClip::click(0.01f, 0.7f);
    EXPECT_EQ(clip->frames(), 480u);
    EXPECT_LE(peak(clip->samples()), 0.7f + 1e-6f);
    EXPECT_GE(peak(clip->samples()), 0.3f);
    // At least 1 kHz worth of sign changes: it reads as a tick, not a thump.
    EXPECT_GE(zeroCrossings(clip->samples()), 2 * 1000 / 100);
}

}
}
