/*
 * Plays clips of known samples through a mixer and checks the interleaved stereo frames that come
 * out, so timing, gain, panning and voice stealing are judged by the signal itself. Each test gets
 * a fresh mixer and log from the fixture. Sound time passes in two ways: mix() renders frames, and
 * advance() consumes seconds without rendering, and a paused mixer must hold its voices through
 * both. Gain changes glide over a short ramp, so tests that want a settled level render that ramp
 * first. The last test runs mix() on its own thread against game calls.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "SignalStats.h"
#include "platform/core/Log.h"

namespace trelm {
namespace {

using test::channel;
using test::peak;
using test::rms;

// Length of the gain glide in frames. Tests render at least this many after a change before they
// expect a steady level.
constexpr std::size_t kRamp = AudioVoice::kRampFrames;

// A clip whose every sample is known, so the mix can be checked sample by sample.
std::shared_ptr<const AudioClip> ramp(std::size_t frames, float scale = 0.5f) {
    // Counting from i + 1 keeps the first sample above zero, so a voice that starts is never
    // mistaken for silence: with 1000 frames and scale 0.5 the samples run from 0.0005 to 0.5.
    std::vector<float> s(frames);
    for (std::size_t i = 0; i < frames; ++i) s[i] = scale * static_cast<float>(i + 1) / static_cast<float>(frames);
    return std::make_shared<const AudioClip>("ramp", std::move(s));
}

// A flat signal makes each change in the output a change of gain, which lets tests read the gain
// straight from one sample.
std::shared_ptr<const AudioClip> constant(std::size_t frames, float value) {
    return std::make_shared<const AudioClip>("dc", std::vector<float>(frames, value));
}

class AudioMixerTest : public ::testing::Test {
protected:
    // The buffer starts at 123, far outside the audio range, so a sample that mix() fails to
    // overwrite shows up in the comparison, even where silence is expected.
    std::vector<float> mixFrames(std::size_t frames, AudioMixer& m) {
        std::vector<float> out(frames * 2, 123.0f);
        m.mix(out.data(), static_cast<int>(frames));
        return out;
    }
    std::vector<float> mixFrames(std::size_t frames) { return mixFrames(frames, mixer); }

    // Declared before the mixer because members are built in order and the mixer's constructor is
    // given the log.
    Log log{false};
    AudioMixer mixer{64, log};
};

TEST_F(AudioMixerTest, OneShotPlaysItsSamplesThenStops) {
    auto clip = ramp(1000);
    VoiceId id = mixer.play(clip);
    ASSERT_TRUE(id);
    EXPECT_TRUE(mixer.playing(id));

    // Asks for 500 frames more than the clip holds, so the end falls inside the block and the rest
    // must be filled with silence.
    auto out = mixFrames(1500);
    for (std::size_t i = 0; i < 1000; ++i) {
        // Equality from the very first frame also shows that a new voice starts at full gain with
        // no fade-in, and that a mono clip reaches both ears unchanged.
        ASSERT_FLOAT_EQ(out[2 * i], clip->samples()[i]) << i;
        ASSERT_FLOAT_EQ(out[2 * i + 1], clip->samples()[i]) << i;
    }
    // Index 2000 is frame 1000, since each frame holds a left and a right sample.
    for (std::size_t i = 2000; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
    EXPECT_FALSE(mixer.playing(id));
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST_F(AudioMixerTest, LoopRepeatsPastClipLengthAcrossBlockBoundaries) {
    auto clip = ramp(300);
    VoiceId id = mixer.play(clip, {.loop = true});
    std::vector<float> left;
    // Odd block sizes so the wrap lands mid-block.
    for (int block : {7, 500, 1, 333, 259}) {
        auto out = mixFrames(static_cast<std::size_t>(block));
        auto l = channel(out, 0);
        left.insert(left.end(), l.begin(), l.end());
    }
    // The blocks add up to 1100 frames. The wraps at 300, 600 and 900 fall inside the blocks of
    // 500, 333 and 259, so the read position must carry over from one call to the next.
    ASSERT_EQ(left.size(), 1100u);
    for (std::size_t i = 0; i < left.size(); ++i) ASSERT_FLOAT_EQ(left[i], clip->samples()[i % 300]) << i;
    EXPECT_TRUE(mixer.playing(id));
}

TEST_F(AudioMixerTest, StopFadesOutQuicklyAndEndsThePlay) {
    VoiceId id = mixer.play(constant(48000, 0.5f), {.loop = true});
    mixFrames(100);
    mixer.stop(id);
    // The id stops counting as playing at once, although the voice is still heard while it fades.
    EXPECT_FALSE(mixer.playing(id));

    auto out = channel(mixFrames(kRamp + 100), 0);
    // A cut from 0.5 to 0 would click; the level falls step by step instead.
    EXPECT_GT(out[0], 0.4f);
    // Neighbours may be equal but never rise, and by frame kRamp the output must be exactly zero.
    for (std::size_t i = 1; i < kRamp; ++i) ASSERT_LE(out[i], out[i - 1]) << i;
    for (std::size_t i = kRamp; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;

    // Stale and unknown ids are harmless.
    mixer.stop(id);
    mixer.stop(VoiceId{9999});
    mixer.setVolume(VoiceId{9999}, 0.1f);
    EXPECT_FALSE(mixer.playing(VoiceId{}));
}

TEST_F(AudioMixerTest, StopBeforeFirstMixIsSilent) {
    VoiceId id = mixer.play(constant(1000, 0.5f));
    // Nothing has been heard yet, so there is no level to fade from; a fade here would let out a
    // short burst of the clip.
    mixer.stop(id);
    EXPECT_EQ(peak(mixFrames(500)), 0.0f);
}

TEST_F(AudioMixerTest, PauseFreezesVoicesAndResumeContinuesWhereItLeft) {
    auto clip = ramp(4000);
    // A second mixer plays the same clip without a pause and supplies the expected samples.
    AudioMixer reference(64, log);
    reference.play(clip);
    auto expected = mixFrames(3000, reference);

    VoiceId id = mixer.play(clip);
    auto first = mixFrames(1000);
    mixer.setPaused(true);
    EXPECT_TRUE(mixer.paused());
    // 8000 frames is twice the clip's length, and the five seconds after it are longer still, so a
    // voice that kept moving while paused would have ended.
    EXPECT_EQ(peak(mixFrames(8000)), 0.0f);
    mixer.advance(5.0);
    EXPECT_TRUE(mixer.playing(id));
    mixer.setPaused(false);
    auto second = mixFrames(2000);

    first.insert(first.end(), second.begin(), second.end());
    ASSERT_EQ(first.size(), expected.size());
    // The 1000 frames before the pause and the 2000 after it must join without a gap, a repeat or
    // a fade at the seam.
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_FLOAT_EQ(first[i], expected[i]) << i;
}

TEST_F(AudioMixerTest, VoiceStartedWhilePausedWaitsForResume) {
    mixer.setPaused(true);
    auto clip = ramp(200);
    VoiceId id = mixer.play(clip);
    // Both this and the second of advance() exceed the 200-frame clip, yet the voice must still be
    // at its first sample on resume.
    mixFrames(1000);
    mixer.advance(1.0);
    EXPECT_TRUE(mixer.playing(id));
    mixer.setPaused(false);
    auto out = mixFrames(10);
    EXPECT_FLOAT_EQ(out[0], clip->samples()[0]);
}

TEST_F(AudioMixerTest, AdvanceWithoutDeviceConsumesRealTime) {
    auto clip = constant(48000, 0.1f);  // one second
    VoiceId id = mixer.play(clip);
    VoiceId loop = mixer.play(clip, {.loop = true});
    // Frames of 6.86 samples: dropping the fractions would lose an eighth of the time.
    const double frame = 1.0 / 7000.0;
    for (int i = 0; i < 6900; ++i) mixer.advance(frame);
    EXPECT_TRUE(mixer.playing(id));
    // The first 6900 steps cover about 47314 of the 48000 frames, and these bring the total to
    // 48480. With whole frames only, 7070 steps of 6 would reach just 42420 and the voice would
    // still be playing.
    for (int i = 0; i < 170; ++i) mixer.advance(frame);
    EXPECT_FALSE(mixer.playing(id));
    EXPECT_TRUE(mixer.playing(loop));
    // Nonsense frame times are ignored.
    mixer.advance(-1.0);
    mixer.advance(std::nan(""));
    EXPECT_TRUE(mixer.playing(loop));
}

TEST_F(AudioMixerTest, VoiceAndMasterVolumeScaleTheOutput) {
    VoiceId id = mixer.play(constant(48000, 0.6f), {.volume = 0.5f, .loop = true});
    // 0.6 times 0.5 on the very first frame: the volume given to play() applies at once, while
    // later changes glide.
    EXPECT_FLOAT_EQ(mixFrames(10)[0], 0.3f);

    mixer.setVolume(id, 1.0f);
    auto glide = channel(mixFrames(kRamp + 10), 0);
    // The change glides over the ramp, then holds.
    EXPECT_GT(glide[kRamp / 2], 0.35f);
    EXPECT_LT(glide[kRamp / 2], 0.55f);
    EXPECT_FLOAT_EQ(glide.back(), 0.6f);

    mixer.setMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(mixer.masterVolume(), 0.25f);
    EXPECT_FLOAT_EQ(mixFrames(kRamp + 10).back(), 0.15f);

    // A negative volume is held at zero. Used as it is, it would flip the signal and make it
    // louder.
    mixer.setMasterVolume(-3.0f);
    EXPECT_EQ(mixer.masterVolume(), 0.0f);
    EXPECT_EQ(mixFrames(kRamp + 10).back(), 0.0f);
}

TEST_F(AudioMixerTest, DistanceAttenuatesPositionalVoices) {
    auto clip = constant(48000, 0.5f);
    struct Case {
        float ahead;
        float expected;
    };
    // min 2, max 12; straight ahead so both ears match.
    for (auto c : {Case{1.0f, 0.5f}, Case{7.0f, 0.25f}, Case{12.0f, 0.0f}, Case{40.0f, 0.0f}}) {
        SCOPED_TRACE(c.ahead);
        // A new mixer for each case keeps earlier voices out of the sum and lets the first frame
        // show the gain without a glide.
        AudioMixer m(64, log);
        // Ahead is negative z. At 7 the source is halfway between 2 and 12, so half of 0.5 is
        // left.
        m.play(clip, {.position = Vec3(0, 0, -c.ahead), .minDistance = 2.0f, .maxDistance = 12.0f});
        auto out = mixFrames(64, m);
        EXPECT_NEAR(out[0], c.expected, 1e-5f);
        EXPECT_NEAR(out[1], c.expected, 1e-5f);
    }
}

TEST_F(AudioMixerTest, OutOfRangeVoiceStillKeepsTime) {
    VoiceId id = mixer.play(constant(1000, 0.5f), {.position = Vec3(500, 0, 0)});
    // Silence must not freeze the voice: 900 of its 1000 frames pass here unheard, and the next
    // 200 take it past its end.
    EXPECT_EQ(peak(mixFrames(900)), 0.0f);
    EXPECT_TRUE(mixer.playing(id));
    mixFrames(200);
    EXPECT_FALSE(mixer.playing(id));
}

TEST_F(AudioMixerTest, SourceOnListenersRightIsLouderOnTheRight) {
    auto clip = AudioClip::loopTone(440.0f, 1.0f, 0.5f);
    VoiceId id = mixer.play(clip, {.loop = true, .position = Vec3(3, 0, 0)});
    auto out = mixFrames(4800);
    EXPECT_GT(rms(out, 2, 1), 2.0f * rms(out, 2, 0));

    // Turning round puts it on the left.
    mixer.setListener({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    // Lets the gains finish gliding, so the next block measures only the new side.
    mixFrames(kRamp);
    out = mixFrames(4800);
    EXPECT_GT(rms(out, 2, 0), 2.0f * rms(out, 2, 1));

    // Moving the source to the other side brings it back to the right.
    mixer.setPosition(id, {-3, 0, 0});
    mixFrames(kRamp);
    out = mixFrames(4800);
    EXPECT_GT(rms(out, 2, 1), 2.0f * rms(out, 2, 0));
}

TEST_F(AudioMixerTest, SetPositionMakesAPlainVoicePositional) {
    VoiceId id = mixer.play(constant(48000, 0.5f), {.loop = true});
    // The voice was started without a position; giving it one far away must bring distance into
    // play and silence it.
    mixer.setPosition(id, {1000, 0, 0});
    mixFrames(kRamp);
    EXPECT_EQ(peak(mixFrames(100)), 0.0f);
}

TEST_F(AudioMixerTest, TwoVoicesAddAndLoudSumsAreLimited) {
    auto a = AudioClip::loopTone(300.0f, 1.0f, 0.3f);
    auto b = AudioClip::loopTone(500.0f, 1.0f, 0.4f, Waveform::Triangle);
    // Each clip also plays alone in a mixer of its own, which gives the sum the shared mixer
    // should produce.
    AudioMixer ma(64, log), mb(64, log);
    ma.play(a);
    mb.play(b);
    mixer.play(a);
    mixer.play(b);
    auto sa = mixFrames(4800, ma), sb = mixFrames(4800, mb), both = mixFrames(4800);
    float largest = 0.0f;
    for (std::size_t i = 0; i < both.size(); ++i) {
        float sum = sa[i] + sb[i];
        largest = std::max(largest, std::fabs(sum));
        // Quiet sums pass untouched; louder ones are bent down, never up.
        if (std::fabs(sum) <= 0.8f) {
            ASSERT_NEAR(both[i], sum, 1e-6f) << i;
        } else {
            ASSERT_LT(std::fabs(both[i]), std::fabs(sum)) << i;
        }
    }
    // Makes sure the comparison was not made on near silence.
    EXPECT_GT(largest, 0.6f);

    // Four loud voices in phase would reach 1.8; the output stays in range and still grows with the input.
    AudioMixer loud(64, log);
    auto full = constant(480, 0.45f);
    std::vector<float> levels;
    for (int n = 1; n <= 4; ++n) {
        loud.play(full);
        // One frame per pass leaves all earlier voices playing, so the raw sums are 0.45, 0.9,
        // 1.35 and 1.8. A plain clamp at 1.0 would give the last two the same level and fail the
        // growth check.
        levels.push_back(mixFrames(1, loud)[0]);
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_LE(levels[i], 1.0f);
        if (i > 0) {
            EXPECT_GT(levels[i], levels[i - 1]);
        }
    }
}

TEST_F(AudioMixerTest, PlayAtOutlivesItsCausersOwnedVoices) {
    auto clip = constant(48000, 0.2f);
    VoiceId owned = mixer.play(clip, {.loop = true, .owner = 7});
    VoiceId other = mixer.play(clip, {.loop = true, .owner = 8});
    // Started without an owner, so neither stopOwner() call may touch it.
    VoiceId shot = mixer.playAt(clip, {0, 0, -1}, 0.5f);
    mixer.stopOwner(7);
    mixer.stopOwner(0);  // nobody's sounds are never stopped as a group
    EXPECT_FALSE(mixer.playing(owned));
    EXPECT_TRUE(mixer.playing(other));
    EXPECT_TRUE(mixer.playing(shot));
    mixFrames(kRamp + 10);
    mixer.advance(0.0);
    EXPECT_TRUE(mixer.playing(shot));
    EXPECT_EQ(mixer.playingCount(), 2u);
    mixer.stopAll();
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST_F(AudioMixerTest, FullMixerStealsOldestOneShotButKeepsLoops) {
    AudioMixer m(3, log);
    auto clip = constant(48000, 0.1f);
    VoiceId loop = m.play(clip, {.loop = true});
    VoiceId oldShot = m.play(clip);
    VoiceId newShot = m.play(clip);
    // The loop is the oldest voice of all, so age alone does not decide: the oldest voice that
    // does not loop gives way.
    VoiceId newest = m.play(clip);
    ASSERT_TRUE(newest);
    EXPECT_TRUE(m.playing(loop));
    EXPECT_FALSE(m.playing(oldShot));
    EXPECT_TRUE(m.playing(newShot));
    EXPECT_TRUE(m.playing(newest));

    // A voice already fading out goes before any playing one.
    m.stop(newest);
    // The stopped voice still holds its slot while it fades, so it is taken although newShot is
    // older.
    VoiceId again = m.play(clip);
    EXPECT_TRUE(m.playing(newShot));
    EXPECT_TRUE(m.playing(again));

    AudioMixer loops(2, log);
    loops.play(clip, {.loop = true});
    loops.play(clip, {.loop = true});
    // With nothing but loops there is no voice to give up, so the new sound is refused with an
    // empty id and one log entry.
    EXPECT_FALSE(loops.play(clip));
    EXPECT_EQ(log.count("voices loop"), 1u);
}

TEST_F(AudioMixerTest, MissingOrEmptyClipIsRefusedWithWarning) {
    EXPECT_FALSE(mixer.play(nullptr));
    // A tone of zero seconds has no samples; like the null clip it gets an empty id and a warning
    // of its own.
    EXPECT_FALSE(mixer.play(AudioClip::tone(440.0f, 0.0f)));
    EXPECT_EQ(log.count(LogLevel::Warning), 2u);
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST_F(AudioMixerTest, FinishedVoiceIdsAreNeverReused) {
    auto clip = constant(10, 0.1f);
    VoiceId first = mixer.play(clip);
    mixFrames(20);
    mixer.advance(0.0);
    VoiceId second = mixer.play(clip);
    // Callers may keep an id after its sound has ended. Were the number handed out again, a late
    // stop() would silence somebody else's sound.
    EXPECT_NE(first, second);
    EXPECT_FALSE(mixer.playing(first));
    EXPECT_TRUE(mixer.playing(second));
}

TEST_F(AudioMixerTest, GameThreadCallsAreSafeWhileAudioThreadMixes) {
    std::atomic<bool> done{false};
    std::atomic<int> blocks{0};
    // A plain bool is enough: only the audio thread writes it, and the test reads it after join().
    bool inRange = true;
    std::thread audio([&] {
        std::vector<float> buf(512 * 2);
        while (!done) {
            mixer.mix(buf.data(), 512);
            for (float v : buf) inRange = inRange && std::fabs(v) <= 1.0f;
            ++blocks;
        }
    });
    auto clip = AudioClip::noiseBurst(0.05f, 1.0f, 3);
    for (int i = 0; i < 2000; ++i) {
        VoiceId id = mixer.play(clip, {.loop = i % 3 == 0, .position = Vec3(float(i % 20) - 10.0f, 0, -2)});
        mixer.setVolume(id, 0.5f);
        mixer.setListener({0, 0, float(i % 5)}, {0, 0, -1}, {0, 1, 0});
        // The voices stopped here are the looping ones, which would otherwise never end and would
        // fill the mixer.
        if (i % 3 == 0) mixer.stop(id);
        // Pauses at 0, 100, 200 and so on and resumes 50 steps later; the last switch, at 1950,
        // resumes, so the run ends unpaused.
        if (i % 50 == 0) mixer.setPaused(i % 100 == 0);
        mixer.advance(0.001);
        (void)mixer.playing(id);
    }
    while (blocks < 10) std::this_thread::yield();
    // Reached only after ten blocks, so the audio thread is known to have mixed even if it was
    // slow to start.
    done = true;
    audio.join();
    EXPECT_TRUE(inRange);
}

}
}
