#pragma once
// A sound attached to a scene object: a clip, loop, volume, and whether it sits in the world.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceId.h"
#include "platform/core/Script.h"

namespace trelm {

class Audio;

class AudioSource : public ComponentType<AudioSource, Component> {
public:
    static constexpr const char* kTypeName = "AudioSource";
    // The settings; a copy plays nothing until it is played.
    static void declare(Declare<AudioSource>& d) {
        d.value("clip", &AudioSource::clip);
        d.field("loop", &AudioSource::loop);
        d.field("playOnAwake", &AudioSource::playOnAwake);
        d.field("spatial", &AudioSource::spatial);
        d.field("minDistance", &AudioSource::minDistance);
        d.field("maxDistance", &AudioSource::maxDistance);
        d.field("volume", &AudioSource::volume_);
    }

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;  // starts each time the source is switched on
    bool spatial = false;  // positional, at the object
    float minDistance = 2.0f;
    float maxDistance = 80.0f;

    float volume() const { return volume_; }
    // Changes the volume, also of the sound now playing.
    void setVolume(float v);
    // Starts the clip from the beginning (stopping what played).
    void play();
    // Stops it.
    void stop();
    // Whether it is playing (true while the global pause holds it).
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Audio;
    Audio& audio() const;
    float volume_ = 1.0f;
    VoiceId voice_;
};

}
