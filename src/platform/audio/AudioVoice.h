#pragma once
// One playing clip inside the mixer: where it is in the clip and how loud each ear is right now.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/PlayParams.h"
#include "platform/audio/StereoGain.h"
#include "platform/audio/VoiceId.h"

namespace trelm {

class AudioVoice {
public:
    // Level changes glide over this many frames (about 5 ms) so volume, pan and stop never click.
    static constexpr std::size_t kRampFrames = 256;

    // A voice at the start of `clip`; `order` ranks voices by age for stealing. The clip must be non-empty.
    AudioVoice(VoiceId id, std::shared_ptr<const AudioClip> clip, const PlayParams& params, std::uint64_t order);

    // This voice's handle.
    VoiceId id() const { return id_; }
    // Start rank; lower is older.
    std::uint64_t order() const { return order_; }
    // How it was asked to play (volume and position are updated in place).
    const PlayParams& params() const { return params_; }
    // The clip being played.
    const AudioClip& clip() const { return *clip_; }
    // Current frame in the clip.
    std::size_t cursor() const { return cursor_; }

    // Sets the voice's own volume (before distance and master volume).
    void setVolume(float volume) { params_.volume = volume; }
    // Moves a positional voice; a non-positional one becomes positional.
    void setPosition(Vec3 position) { params_.position = position; }
    // Starts the fade out over `fadeFrames` (a few milliseconds unless told); the voice finishes
    // once it is silent.
    void stop(std::size_t fadeFrames = kRampFrames);

    // Whether the voice still counts as playing for the game (not finished, not fading out after stop()).
    bool active() const { return !finished_ && !stopping_; }
    // Whether the voice is done and can be removed.
    bool finished() const { return finished_; }
    // Whether stop() was called.
    bool stopping() const { return stopping_; }

    // Adds `frames` stereo frames into `stereo`, gliding from the current level towards `target`.
    void render(float* stereo, std::size_t frames, StereoGain target);
    // Moves on `frames` without producing sound (no output device, or the voice is inaudible).
    void skip(std::size_t frames);

private:
    void retarget(StereoGain target);
    void advanceCursor(std::size_t frames);

    VoiceId id_;
    std::shared_ptr<const AudioClip> clip_;
    PlayParams params_;
    std::uint64_t order_;
    std::size_t cursor_ = 0;
    StereoGain current_;
    StereoGain target_;
    StereoGain step_;
    std::size_t rampLeft_ = 0;
    std::size_t stopFrames_ = kRampFrames;
    bool primed_ = false;
    bool stopping_ = false;
    bool finished_ = false;
};

}
