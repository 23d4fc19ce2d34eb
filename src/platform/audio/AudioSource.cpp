/*
 * Turns the component's settings into voices of the audio service's mixer and keeps the handle of
 * the latest one, so a new play() replaces the old voice. Enabling lists the source with the
 * service, and disabling stops it and takes it off that list.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace trelm {

Audio& AudioSource::audio() const { return engine().service<Audio>(); }

void AudioSource::setVolume(float v) {
    // Negative values become 0, and there is no upper limit: -0.5 is stored as 0, 1.5 stays 1.5.
    volume_ = std::max(0.0f, v);
    if (voice_) audio().mixer().setVolume(voice_, volume_);
}

void AudioSource::play() {
    if (!clip) return;
    AudioMixer& mixer = audio().mixer();
    if (voice_) mixer.stop(voice_);
    PlayParams p;
    p.volume = volume_;
    p.loop = loop;
    if (spatial) p.position = gameObject().transform().position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    voice_ = mixer.play(clip, p);
}

void AudioSource::stop() {
    if (voice_) audio().mixer().stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const { return voice_ && audio().mixer().playing(voice_); }

void AudioSource::onEnable() {
    audio().sources_.push_back(this);
    if (playOnAwake) play();
}

// A source switched off falls silent, like a speaker unplugged.
void AudioSource::onDisable() {
    stop();
    std::erase(audio().sources_, this);
}

void AudioSource::onDestroy() { stop(); }

}
