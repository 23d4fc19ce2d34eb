#pragma once
// The engine's sound: one mixer, the sources of the loaded scenes, the listener and the global
// pause. Without an output device the mixer keeps time on its own, so state stays testable.
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace trelm {

class AudioSource;
class SoundListener;
class Engine;

class Audio : public EngineSystem {
public:
    SystemPlace place() const override { return SystemPlace::Audio; }
    explicit Audio(Engine& engine);

    // Tries to open the sound device (window mode); false when there is none.
    bool openDevice() { return mixer_.openDevice(); }
    AudioMixer& mixer() { return mixer_; }

    // Overall loudness (the player's volume setting), 0..1.
    void setVolume(float v) {
        volume_ = v < 0 ? 0 : v > 1 ? 1 : v;
        applyVolume();
    }
    float volume() const { return volume_; }
    // Silences the output while the application is in the background, apart from the game's
    // own pause, which it leaves alone.
    void setSuspended(bool suspended) {
        suspended_ = suspended;
        applyVolume();
    }
    bool suspended() const { return suspended_; }
    // Pauses or resumes every sound at once.
    void setPaused(bool paused) { mixer_.setPaused(paused); }
    bool paused() const { return mixer_.paused(); }

    // A one-shot at a point that nobody owns: it keeps playing when its caller is removed.
    void playClipAtPoint(std::shared_ptr<const AudioClip> clip, Vec3 position, float volume = 1.0f) {
        mixer_.playAt(std::move(clip), position, volume);
    }

    // Follows positional sources and the listener, and moves the mix on by the frame's real time.
    void draw(Engine& engine) override;

private:
    void applyVolume() { mixer_.setMasterVolume(suspended_ ? 0.0f : volume_); }

    friend class AudioSource;
    friend class SoundListener;
    Engine& engine_;
    Ref<SoundListener> listener_;
    AudioMixer mixer_;
    std::vector<AudioSource*> sources_;
    float volume_ = 1.0f;
    bool suspended_ = false;
};

}
