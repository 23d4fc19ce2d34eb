#pragma once
// A named mono sound at the mixer rate, plus generators so the game has sounds without shipping files.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/Waveform.h"

namespace trelm {

class AudioClip {
public:
    static constexpr int kSampleRate = 48000;

    // A clip holding `samples` (mono, kSampleRate); values are expected within [-1, 1].
    AudioClip(std::string name, std::vector<float> samples);

    // The clip's name, for logs and lookups.
    const std::string& name() const { return name_; }
    // The mono samples.
    std::span<const float> samples() const { return samples_; }
    // Number of samples (one per frame).
    std::size_t frames() const { return samples_.size(); }
    // Length in seconds.
    double seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }

    // A steady tone with a short fade in and out.
    static std::shared_ptr<const AudioClip> tone(float freq, float seconds, float volume = 1.0f,
                                                 Waveform wave = Waveform::Sine);
    // A tone made of whole cycles with no fades, so it loops without a seam (hums, engines).
    static std::shared_ptr<const AudioClip> loopTone(float freq, float seconds, float volume = 1.0f,
                                                     Waveform wave = Waveform::Sine);
    // Decaying noise that darkens as it fades (explosions, crashes); the same seed gives the same clip.
    static std::shared_ptr<const AudioClip> noiseBurst(float seconds, float volume = 1.0f,
                                                       std::uint32_t seed = 1);
    // A short bright tick (UI, footsteps, switches).
    static std::shared_ptr<const AudioClip> click(float seconds = 0.01f, float volume = 1.0f);
    // A glide from f0 to f1 Hz, even in pitch (whooshes, sirens, alarms), with short fades.
    static std::shared_ptr<const AudioClip> sweep(float f0, float f1, float seconds, float volume = 1.0f,
                                                  Waveform wave = Waveform::Sine);

private:
    std::string name_;
    std::vector<float> samples_;
};

}
