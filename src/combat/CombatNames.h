#pragma once
// The names combat shares with the scene: the projectile tags and the on-screen controls the
// fire buttons and the flying controls are read by. Written once here so no script types one.
#include <string_view>

#include "state/Tags.h"  // the projectile tags live with the others

namespace trelm {

namespace controls {
inline constexpr std::string_view MouseX = "Mouse X";
inline constexpr std::string_view MouseY = "Mouse Y";
inline constexpr std::string_view Horizontal = "Horizontal";
inline constexpr std::string_view Fire1 = "Fire1";
inline constexpr std::string_view Fire2 = "Fire2";
inline constexpr std::string_view Camera = "C";
inline constexpr std::string_view Forward = "Forward";
}

}
