#pragma once
// The names the level's scripts share with the scene: tags (state/Tags.h), object names,
// analytics events, build positions, the mode names and the pause key. Written once here so no
// script types one.
#include <string_view>

#include "state/Tags.h"

namespace trelm {

// Objects the scripts look up by name.
namespace names {
inline constexpr std::string_view BikePos = "BikePos";          // holder of the levels' start points
inline constexpr std::string_view TypingSound = "TypingSound";  // the briefing's typing source
inline constexpr std::string_view TimeAlert = "TimeAlert";      // the last-ten-seconds source
inline constexpr std::string_view RotateCam = "RotateCam";      // a body's finishing camera
inline constexpr std::string_view Enemies = "Enemies";          // spawn points under a level's content
// The canvas of the driving controls, which holds the floating scores.
inline constexpr std::string_view ControlsCanvas = "ControlsCanvas";
}

// Events reported to the analytics service, each with the level number.
namespace events {
inline constexpr std::string_view Success = "GP_Success";
inline constexpr std::string_view Fail = "GP_Fail";
inline constexpr std::string_view Pause = "GP_Pause";
inline constexpr std::string_view Restart = "GP_Restart";
inline constexpr std::string_view Next = "GP_Next";
inline constexpr std::string_view Home = "GP_Home";
}

// Build positions the level leaves for.
namespace positions {
inline constexpr int MainMenu = 1;
inline constexpr int VehicleSelection = 2;
}

// What ChangeMode takes.
namespace modes {
inline constexpr std::string_view Bus = "bus";
inline constexpr std::string_view Fly = "fly";
inline constexpr std::string_view Robot = "robot";
}

// The key that pauses and resumes a running level; the gamepad's start button presses it too.
inline constexpr std::string_view kPauseKey = "escape";

}
