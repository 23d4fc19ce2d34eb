/*
 * Renders a score by adding every note into one buffer exactly a loop long, then scaling the sum
 * down if it is too loud. renderScore sends noise and kick notes to renderHit and the others to
 * renderTone; both write through LoopBuffer, which wraps positions past the end. One noise state,
 * started from a constant, runs through all the hits, so the same score gives the same samples
 * while successive hits differ.
 */
#include "platform/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace trelm {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPiD = 2.0 * std::numbers::pi;
constexpr float kPeak = 0.9f;

double frequencyOf(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Softens a square or saw edge so high notes do not alias.
double polyBlep(double t, double dt) {
    // Touches only the samples within one step of the wrap: the correction climbs from 0 to 1 just
    // before it and from -1 to 0 just after. Subtracted from a saw, it brings both sides of the
    // jump to about 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double tone(Instrument i, double phase, double dt) {
    switch (i) {
    case Instrument::Sine: return std::sin(kTwoPiD * phase);
    case Instrument::Square: {
        // The square also falls at half a cycle, so that edge needs its own correction, measured
        // from a phase shifted by half.
        double other = phase + 0.5;
        if (other >= 1.0) other -= 1.0;
        return (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(other, dt);
    }
    case Instrument::Saw: return 2.0 * phase - 1.0 - polyBlep(phase, dt);
    case Instrument::Triangle: return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
    default: return 0.0;
    }
}

// Adds into the loop, folding whatever runs past its end back onto its start.
struct LoopBuffer {
    std::vector<float> s;
    // The buffer must not be empty, or the modulo divides by zero. In a loop of 1000 samples,
    // position 1010 lands on 10.
    void add(std::size_t at, double v) { s[at % s.size()] += static_cast<float>(v); }
};

void renderTone(LoopBuffer& out, const ScoreTrack& t, const ScoreNote& n, double beatSeconds) {
    const double start = n.startBeat * beatSeconds * kRate;
    const double held = n.lengthBeats * beatSeconds * kRate;
    // At least one sample each, so zero envelope times do not divide by zero below.
    const double attack = std::max(1.0, t.attackSeconds * kRate);
    const double release = std::max(1.0, t.releaseSeconds * kRate);
    const double dt = frequencyOf(n.midi) / kRate;
    const auto first = static_cast<std::size_t>(std::llround(start));
    // The release comes after the written length, so a note's tail overlaps the next one.
    const auto total = static_cast<std::size_t>(held + release);
    double phase = 0;
    // A plucked shape: up over the attack, then sinking towards 60% while held.
    const double sag = std::exp(-1.0 / (0.6 * kRate));
    double body = 1.0;
    double level = 0;
    for (std::size_t k = 0; k < total; ++k) {
        const double x = static_cast<double>(k);
        if (x < held) {
            // The distance to 0.6 shrinks by a constant factor per sample: after 0.6 seconds body
            // is about 0.75.
            body = 0.6 + (body - 0.6) * sag;
            level = std::min(1.0, x / attack) * body;
        } else {
            // Body no longer changes here, so a fully risen note falls in a straight line to 0
            // over the release. One let go during its attack starts lower and gets there sooner.
            level = std::max(0.0, level - 1.0 / release * body);
        }
        out.add(first + k, t.volume * level * tone(t.instrument, phase, dt));
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
    }
}

void renderHit(LoopBuffer& out, const ScoreTrack& t, const ScoreNote& n, double beatSeconds, std::uint32_t& noise) {
    const auto first = static_cast<std::size_t>(std::llround(n.startBeat * beatSeconds * kRate));
    if (t.instrument == Instrument::Kick) {
        // A falling sine thump.
        const auto total = static_cast<std::size_t>(0.22 * kRate);
        double phase = 0;
        for (std::size_t k = 0; k < total; ++k) {
            const double x = static_cast<double>(k) / kRate;
            const double f = 45.0 + 95.0 * std::exp(-x * 28.0);
            // Phase is summed step by step because the pitch keeps moving, from 140 Hz down
            // towards 45.
            phase += f / kRate;
            // The second factor rises over half a millisecond, so the hit does not start with a
            // click.
            const double env = std::exp(-x * 14.0) * std::min(1.0, x * 2000.0);
            out.add(first + k, t.volume * env * std::sin(kTwoPiD * phase));
        }
        return;
    }
    // Noise, brightened by taking the difference of two samples, fading fast (a hat or a snare).
    const double decay = std::max(0.01, static_cast<double>(t.releaseSeconds));
    // After five decay times the envelope is below 1%, so cutting it there is barely heard.
    const auto total = static_cast<std::size_t>(decay * 5.0 * kRate);
    double last = 0;
    for (std::size_t k = 0; k < total; ++k) {
        // This xorshift would stay at zero forever if it started there, so the seed must be
        // nonzero.
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        const double white = static_cast<double>(noise) / 2147483648.0 - 1.0;
        const double x = static_cast<double>(k) / kRate;
        const double env = std::exp(-x / decay) * std::min(1.0, x * 4000.0);
        out.add(first + k, t.volume * env * (white - last) * 0.5);
        last = white;
    }
}

}

std::shared_ptr<const AudioClip> renderScore(const MusicScore& score, std::string name) {
    const auto frames = static_cast<std::size_t>(std::llround(score.loopSeconds() * kRate));
    // At least one sample, so a loop that rounds to no frames still leaves LoopBuffer a valid
    // size.
    LoopBuffer out{std::vector<float>(std::max<std::size_t>(frames, 1), 0.0f)};
    std::uint32_t noise = 0x9e3779b9u;
    for (const ScoreTrack& t : score.tracks)
        for (const ScoreNote& n : t.notes) {
            if (t.instrument == Instrument::Noise || t.instrument == Instrument::Kick)
                renderHit(out, t, n, score.beatSeconds(), noise);
            else
                renderTone(out, t, n, score.beatSeconds());
        }
    float peak = 0;
    for (float v : out.s) peak = std::max(peak, std::abs(v));
    // Scales down only, and by one factor, so the balance between tracks is kept: a peak of 1.8
    // halves every sample. Quieter music is left as it is.
    if (peak > kPeak)
        for (float& v : out.s) v *= kPeak / peak;
    return std::make_shared<AudioClip>(std::move(name), std::move(out.s));
}

}
