#pragma once
// Owns every playing voice and mixes them to stereo float, for an SDL device or a silent stand-in.
// Game-thread calls and SDL's audio thread share one mutex; each holds it only for one call or one
// device buffer (well under a millisecond), so the game never waits long.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioVoice.h"
#include "platform/audio/PlayParams.h"
#include "platform/audio/VoiceId.h"
#include "platform/core/Log.h"

namespace trelm {

class SdlAudioOutput;

class AudioMixer {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    // About 10 ms per device buffer: low latency without starving slow phones.
    static constexpr int kDeviceBufferFrames = 512;

    // A mixer that keeps at most `maxVoices` voices; the oldest one-shot gives way when full. Its
    // lines go to `log` (the engine's, for the game's mixer).
    explicit AudioMixer(std::size_t maxVoices = 64, LogTarget log = {});
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    // Closes the device first, so the audio thread is gone before the voices are.
    ~AudioMixer();

    // Opens an SDL output; returns false and logs a warning when there is none (advance() then keeps time).
    // Device open and close belong to the game thread.
    bool openDevice();
    // Closes the SDL output, if any; voices keep their state.
    void closeDevice();
    // Whether an SDL device is pulling the mix.
    bool deviceOpen() const;

    // Starts `clip`; returns a null id (and logs) when the clip is missing or empty, or all voices loop.
    VoiceId play(std::shared_ptr<const AudioClip> clip, const PlayParams& params = {});
    // Fire-and-forget sound at a world position, owned by nobody, so it outlives whatever caused it.
    VoiceId playAt(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume = 1.0f);
    // Fades the voice out; playing() is false from now on. Unknown ids are ignored.
    void stop(VoiceId id);
    // Fades the voice out over `seconds` (a crossfade between scenes) and ends it; playing() is
    // false from now on. Unknown ids are ignored.
    void fadeOut(VoiceId id, double seconds);
    // Stops every voice started with this owner tag (an object being removed); 0 stops nothing.
    void stopOwner(std::uint64_t owner);
    // Stops every voice.
    void stopAll();
    // Whether the voice is still playing (true while paused; false once done or stopped).
    bool playing(VoiceId id) const;
    // Number of voices still playing.
    std::size_t playingCount() const;

    // Sets a voice's own volume (0 and up; the output limiter keeps loud mixes in range).
    void setVolume(VoiceId id, float volume);
    // Moves a voice in the world (makes it positional if it was not).
    void setPosition(VoiceId id, Vec3 position);
    // Places the ears: world position, looking along forward, with up pointing up.
    void setListener(Vec3 position, Vec3 forward, Vec3 up);

    // Freezes every voice, including ones started while paused, and outputs silence.
    void setPaused(bool paused);
    // Whether the mix is paused.
    bool paused() const;
    // Sets the level applied to the whole mix (0 and up).
    void setMasterVolume(float volume);
    // The whole-mix level.
    float masterVolume() const;

    // Once per game frame: without a device, moves voices on by `seconds` of real time; always
    // clears out finished voices (so their clips are released on the game thread).
    void advance(double seconds);
    // Writes `frames` interleaved stereo frames (left, right) to `stereoOut`, moving the voices on.
    void mix(float* stereoOut, int frames);

private:
    AudioVoice* find(VoiceId id);
    const AudioVoice* find(VoiceId id) const;
    void removeFinished();
    bool makeRoom();
    StereoGain targetGain(const AudioVoice& voice) const;

    mutable std::mutex mutex_;
    std::vector<AudioVoice> voices_;
    std::size_t maxVoices_;
    LogTarget log_;
    AudioListener listener_;
    float master_ = 1.0f;
    bool paused_ = false;
    std::uint64_t nextId_ = 1;
    double pendingFrames_ = 0.0;
    std::unique_ptr<SdlAudioOutput> output_;
};

}
