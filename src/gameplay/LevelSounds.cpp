/*
 * Builds each sound by adding generated layers into a silent buffer of fixed length, then clamping
 * the sum and wrapping it in an immutable clip. The public getters build their clip on first use
 * and hand out the same one afterwards. Buffer lengths matter for the looping sounds, because they
 * set the rhythm across the loop point.
 */
#include "gameplay/LevelSounds.h"

#include <algorithm>
#include <string>

namespace trelm {
namespace {

// The cast drops any fraction of a frame, so positions round down.
std::size_t frames(double seconds) { return static_cast<std::size_t>(seconds * AudioClip::kSampleRate); }

// Adds `clip` into `out` from frame `at`, scaled by `gain`; what runs past the end is cut.
void mixInto(std::vector<float>& out, const AudioClip& clip, std::size_t at, float gain) {
    const auto samples = clip.samples();
    // The sum is left unclamped here so that further layers can still be added; finish limits the
    // total once.
    for (std::size_t i = 0; i < samples.size() && at + i < out.size(); ++i) out[at + i] += gain * samples[i];
}

// Takes the samples by value so callers can move their buffer in. Overlapping layers may add up
// beyond full scale, hence the clamp to -1..1.
ClipPtr finish(std::string name, std::vector<float> samples) {
    for (float& s : samples) s = std::clamp(s, -1.0f, 1.0f);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

// The last key falls at 0.48 s in a 0.56 s buffer, which leaves 0.08 s before the loop returns to
// the key at 0, a gap much like those between the other keys.
ClipPtr makeTyping() {
    // Keys are not struck evenly: the offsets and strengths wander a little.
    const double at[] = {0.0, 0.075, 0.13, 0.215, 0.27, 0.35, 0.41, 0.48};
    // Paired with the offsets by index. The loop below counts the offsets, so this array needs at
    // least as many entries.
    const float gain[] = {0.7f, 0.5f, 0.65f, 0.45f, 0.7f, 0.55f, 0.6f, 0.5f};
    std::vector<float> s(frames(0.56));
    const ClipPtr key = AudioClip::click(0.012f, 1.0f);
    const ClipPtr thock = AudioClip::tone(180.0f, 0.03f, 0.35f, Waveform::Triangle);
    for (std::size_t i = 0; i < std::size(at); ++i) {
        mixInto(s, *key, frames(at[i]), gain[i]);
        mixInto(s, *thock, frames(at[i]), gain[i]);
    }
    return finish("typing", std::move(s));
}

// Beeps at 0 and 0.5 s in a buffer of exactly one second keep an even half-second beat when
// looped; another length would break it.
ClipPtr makeTimeAlert() {
    std::vector<float> s(frames(1.0));
    const ClipPtr beep = AudioClip::tone(1320.0f, 0.14f, 0.45f, Waveform::Square);
    mixInto(s, *beep, 0, 1.0f);
    mixInto(s, *beep, frames(0.5), 1.0f);
    return finish("time alert", std::move(s));
}

// The noise fills the whole clip and the ring stops at 60 percent of it, so a 0.2 s hit rings for
// 0.12 s. The seed also goes into the clip's name, as in "hit 23".
ClipPtr makeHit(float seconds, float ringHz, std::uint32_t seed) {
    std::vector<float> s(frames(seconds));
    mixInto(s, *AudioClip::noiseBurst(seconds, 0.8f, seed), 0, 1.0f);
    mixInto(s, *AudioClip::tone(ringHz, seconds * 0.6f, 0.3f, Waveform::Triangle), 0, 1.0f);
    return finish("hit " + std::to_string(seed), std::move(s));
}

// Both layers start at frame 0 and can add up past full scale where they overlap; finish cuts the
// peaks.
ClipPtr makeExplosion() {
    std::vector<float> s(frames(1.4));
    mixInto(s, *AudioClip::noiseBurst(1.4f, 0.9f, 77), 0, 1.0f);
    mixInto(s, *AudioClip::sweep(110.0f, 35.0f, 1.0f, 0.6f), 0, 1.0f);
    return finish("explosion", std::move(s));
}

}

const ClipPtr& LevelSounds::typing() {
    // A local static is initialised once, even with concurrent first calls, and the returned
    // reference stays valid until static objects are destroyed at exit.
    static const ClipPtr clip = makeTyping();
    return clip;
}

const ClipPtr& LevelSounds::timeAlert() {
    static const ClipPtr clip = makeTimeAlert();
    return clip;
}

const std::vector<ClipPtr>& LevelSounds::hits() {
    static const std::vector<ClipPtr> clips = {makeHit(0.16f, 420.0f, 11), makeHit(0.2f, 310.0f, 23),
                                               makeHit(0.13f, 560.0f, 37)};
    return clips;
}

const ClipPtr& LevelSounds::explosion() {
    static const ClipPtr clip = makeExplosion();
    return clip;
}

}
