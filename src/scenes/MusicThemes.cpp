/*
 * Turns a theme's score text into a clip and hands it to a MusicPlayer on a new scene object. The
 * text is picked by theme, parsed, then rendered, and the finished clips stay in function-local
 * statics that every scene shares.
 */
#include "scenes/MusicThemes.h"

#include "effects/MusicPlayer.h"
#include "effects/SettingsApplier.h"
#include "platform/audio/MusicScore.h"
#include "platform/audio/MusicSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace trelm {

namespace scores {
extern const std::string_view kMenu;
extern const std::string_view kLevel;
}

namespace {

std::shared_ptr<const AudioClip> render(MusicTheme theme, LogTarget log) {
    const char* name = theme == MusicTheme::Menu ? "menu.score" : "level.score";
    ScoreResult read = parseScore(musicScoreText(theme), name);
    if (!read.ok()) {
        log.error("music: " + read.error);
        return nullptr;
    }
    return renderScore(read.score, theme == MusicTheme::Menu ? "MenuTheme" : "LevelTheme");
}

}

std::string_view musicScoreText(MusicTheme theme) { return theme == MusicTheme::Menu ? scores::kMenu : scores::kLevel; }

std::shared_ptr<const AudioClip> musicClip(MusicTheme theme, LogTarget log) {
    // A few hundred milliseconds of synthesis; every later scene reuses the clip.
    static const std::shared_ptr<const AudioClip> menu = render(MusicTheme::Menu, log);
    // Both statics are filled on the first call, whichever theme it asks for, so that call pays
    // for two renders. A score that fails to parse stays null for the rest of the run, and its
    // error goes once to the first caller's log.
    static const std::shared_ptr<const AudioClip> level = render(MusicTheme::Level, log);
    return theme == MusicTheme::Menu ? menu : level;
}

GameObject& addMusic(Scene& scene, MusicTheme theme) {
    GameObject& o = scene.create(std::string(SettingsApplier::kMusicObject));
    o.addComponent<MusicPlayer>().theme = musicClip(theme, scene.engine().log());
    return o;
}

}
