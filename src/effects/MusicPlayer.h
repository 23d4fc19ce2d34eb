#pragma once
// Plays a scene's music theme in a loop: it fades in when the scene starts (or the Music setting
// is switched on) and fades out when the scene goes (or the setting goes off), so one scene's
// theme crosses into the next. It sits on the object named "Music", whose scripts the setting
// switches; the global pause holds it with every other sound.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceId.h"
#include "platform/core/Script.h"

namespace trelm {

class MusicPlayer : public Script<MusicPlayer> {
public:
    static constexpr const char* kTypeName = "MusicPlayer";
    static void declare(Declare<MusicPlayer>& d);

    // Wired by the scene.
    std::shared_ptr<const AudioClip> theme;
    float volume = 0.45f;
    float fadeInSeconds = 1.5f;
    float fadeOutSeconds = 1.2f;

    // Whether the theme is sounding now (or held by the global pause).
    bool playing() const;
    // Its level now, from 0 while fading in to `volume`.
    float level() const { return level_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

private:
    void fadeOut();

    VoiceId voice_;
    float level_ = 0;
    bool sounding_ = false;  // read by scenarios
};

}
