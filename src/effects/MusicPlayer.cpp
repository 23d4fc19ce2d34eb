#include "effects/MusicPlayer.h"

#include <algorithm>

#include "effects/SettingsApplier.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "state/StoredKeys.h"

namespace trelm {

void MusicPlayer::declare(Declare<MusicPlayer>& d) {
    d.value("theme", &MusicPlayer::theme);
    d.field("volume", &MusicPlayer::volume);
    d.field("fadeInSeconds", &MusicPlayer::fadeInSeconds);
    d.field("fadeOutSeconds", &MusicPlayer::fadeOutSeconds);
    d.field("level", &MusicPlayer::level_);
    d.field("sounding", &MusicPlayer::sounding_);
}

bool MusicPlayer::playing() const { return voice_ && engine().service<Audio>().mixer().playing(voice_); }

void MusicPlayer::onEnable() {
    // The setting is read here as well as switched from outside, so a scene that starts with music
    // off never lets a note out.
    if (!theme || SettingsApplier::read(engine(), keys::MusicOn) != 1) return;
    PlayParams p;
    p.loop = true;
    p.volume = 0;
    voice_ = engine().service<Audio>().mixer().play(theme, p);
    level_ = 0;
    sounding_ = static_cast<bool>(voice_);
}

void MusicPlayer::update() {
    if (!voice_ || level_ >= volume) return;
    // Real time, so a level whose clock is slowed still brings its music in.
    const float step = fadeInSeconds > 0 ? volume * time().unscaledDeltaTime() / fadeInSeconds : volume;
    level_ = std::min(volume, level_ + step);
    engine().service<Audio>().mixer().setVolume(voice_, level_);
}

void MusicPlayer::fadeOut() {
    // The voice is the mixer's, so it can fade on after this scene and its objects are gone.
    if (voice_) engine().service<Audio>().mixer().fadeOut(voice_, fadeOutSeconds);
    voice_ = {};
    level_ = 0;
    sounding_ = false;
}

void MusicPlayer::onDisable() { fadeOut(); }

void MusicPlayer::onDestroy() { fadeOut(); }

}
