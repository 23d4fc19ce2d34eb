#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace trelm {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Fades short enough to keep a hit sharp, long enough that the first and last sample do not click.
constexpr float kAttackSeconds = 0.004f;
constexpr float kReleaseSeconds = 0.010f;

std::size_t frameCount(float seconds) {
    if (!(seconds > 0.0f)) return 0;
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * AudioClip::kSampleRate));
}

// Smooths the jump of a square or saw edge so high notes do not alias into noise.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// One sample of `wave` at phase in [0, 1); dt is the phase step per sample.
float waveSample(Waveform wave, float phase, float dt) {
    switch (wave) {
    case Waveform::Sine: return std::sin(kTwoPi * phase);
    case Waveform::Square: {
        float v = phase < 0.5f ? 1.0f : -1.0f;
        float other = phase + 0.5f;
        if (other >= 1.0f) other -= 1.0f;
        return v + polyBlep(phase, dt) - polyBlep(other, dt);
    }
    case Waveform::Saw: return 2.0f * phase - 1.0f - polyBlep(phase, dt);
    case Waveform::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    }
    return 0.0f;
}

const char* waveName(Waveform wave) {
    switch (wave) {
    case Waveform::Sine: return "sine";
    case Waveform::Square: return "square";
    case Waveform::Saw: return "saw";
    case Waveform::Triangle: return "triangle";
    }
    return "?";
}

// Linear fade in and out, each shortened on tiny clips so they never overlap.
void applyFades(std::vector<float>& s, float attackSeconds, float releaseSeconds) {
    std::size_t n = s.size();
    std::size_t attack = std::min(frameCount(attackSeconds), n / 2);
    std::size_t release = std::min(frameCount(releaseSeconds), n / 2);
    for (std::size_t i = 0; i < attack; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(attack);
    for (std::size_t i = 0; i < release; ++i)
        s[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(release);
}

float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

std::string format(const char* pattern, double a, double b = 0.0, const char* c = "") {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, a, b, c);
    return buf;
}

// Small and fixed bit for bit so a seed sounds the same on every platform.
struct XorShift32 {
    std::uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
};

}

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

std::shared_ptr<const AudioClip> AudioClip::tone(float freq, float seconds, float volume, Waveform wave) {
    std::vector<float> s(frameCount(seconds));
    float dt = std::max(freq, 0.0f) / kSampleRate;
    float amp = clampVolume(volume);
    float phase = 0.0f;
    for (float& v : s) {
        v = amp * waveSample(wave, phase, dt);
        phase += dt;
        phase -= std::floor(phase);
    }
    applyFades(s, kAttackSeconds, kReleaseSeconds);
    return std::make_shared<const AudioClip>(format("tone %.0fHz %.2fs %s", freq, seconds, waveName(wave)),
                                             std::move(s));
}

std::shared_ptr<const AudioClip> AudioClip::loopTone(float freq, float seconds, float volume, Waveform wave) {
    std::vector<float> s;
    if (freq > 0.0f && seconds > 0.0f) {
        // Round to whole cycles and spread them over the frames exactly, so the end meets the start.
        double cycles = std::max(1.0, std::round(static_cast<double>(freq) * seconds));
        auto n = static_cast<std::size_t>(std::lround(cycles * kSampleRate / freq));
        s.resize(std::max<std::size_t>(n, 1));
        float amp = clampVolume(volume);
        float dt = static_cast<float>(cycles / static_cast<double>(s.size()));
        for (std::size_t i = 0; i < s.size(); ++i) {
            double p = static_cast<double>(i) * cycles / static_cast<double>(s.size());
            s[i] = amp * waveSample(wave, static_cast<float>(p - std::floor(p)), dt);
        }
    }
    return std::make_shared<const AudioClip>(format("loop %.0fHz %.2fs %s", freq, seconds, waveName(wave)),
                                             std::move(s));
}

std::shared_ptr<const AudioClip> AudioClip::noiseBurst(float seconds, float volume, std::uint32_t seed) {
    std::vector<float> s(frameCount(seconds));
    XorShift32 rng{seed == 0 ? 0x9e3779b9u : seed};
    // Decays to about -60 dB by the end; the low-pass closes over time so the tail rumbles.
    float n = static_cast<float>(std::max<std::size_t>(s.size(), 1));
    float lp = 0.0f;
    float peak = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / n;
        float coeff = 0.9f * std::exp(-4.0f * t) + 0.05f;
        lp += coeff * (rng.next() - lp);
        s[i] = lp * std::exp(-6.9f * t);
        peak = std::max(peak, std::fabs(s[i]));
    }
    // The filter lowers the level by an amount that depends on the seed; scale so volume means peak.
    if (peak > 0.0f) {
        float k = clampVolume(volume) / peak;
        for (float& v : s) v *= k;
    }
    applyFades(s, 0.002f, kReleaseSeconds);
    return std::make_shared<const AudioClip>(format("noise %.2fs seed %.0f", seconds, seed), std::move(s));
}

std::shared_ptr<const AudioClip> AudioClip::click(float seconds, float volume) {
    std::vector<float> s(frameCount(seconds));
    float amp = clampVolume(volume);
    float n = static_cast<float>(std::max<std::size_t>(s.size(), 1));
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        s[i] = amp * std::sin(kTwoPi * 3000.0f * t) * std::exp(-5.0f * static_cast<float>(i) / n);
    }
    // A tick wants a near-instant attack; half a millisecond is still enough to avoid a pop.
    applyFades(s, 0.0005f, 0.002f);
    return std::make_shared<const AudioClip>(format("click %.3fs", seconds), std::move(s));
}

std::shared_ptr<const AudioClip> AudioClip::sweep(float f0, float f1, float seconds, float volume, Waveform wave) {
    std::vector<float> s(frameCount(seconds));
    float amp = clampVolume(volume);
    f0 = std::max(f0, 0.0f);
    f1 = std::max(f1, 0.0f);
    // Exponential glide sounds even to the ear; fall back to linear when an end is 0 Hz.
    bool exponential = f0 > 0.0f && f1 > 0.0f;
    float n = static_cast<float>(std::max<std::size_t>(s.size() - (s.empty() ? 0 : 1), 1));
    float phase = 0.0f;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / n;
        float f = exponential ? f0 * std::pow(f1 / f0, t) : f0 + (f1 - f0) * t;
        float dt = f / kSampleRate;
        s[i] = amp * waveSample(wave, phase, dt);
        phase += dt;
        phase -= std::floor(phase);
    }
    applyFades(s, kAttackSeconds, kReleaseSeconds);
    return std::make_shared<const AudioClip>(
        format("sweep %.0f-%.0fHz %s", f0, f1, waveName(wave)), std::move(s));
}

}
