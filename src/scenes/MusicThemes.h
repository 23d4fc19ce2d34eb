#pragma once
// The game's two themes, composed as scores in data/music and built into the program as text:
// one for the menus, one for the levels. Each is synthesised once, the first time a scene asks.
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace trelm {

class GameObject;
class Scene;

enum class MusicTheme { Menu, Level };

// The score's text as it was built in.
std::string_view musicScoreText(MusicTheme theme);
// The theme as one looping clip; null (with the score's error logged) when its score does not read.
std::shared_ptr<const AudioClip> musicClip(MusicTheme theme, LogTarget log);
// Adds the scene's "Music" object, playing `theme`.
GameObject& addMusic(Scene& scene, MusicTheme theme);

}
