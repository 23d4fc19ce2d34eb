#pragma once
// Why a level was lost, as the game state keeps it and the failed panel tells it: the words are
// what scenario files and the analytics event read, the sentences what the player reads.
#include <string>
#include <string_view>

namespace trelm {

class Engine;

namespace fail {
inline constexpr std::string_view Time = "time";            // the level's clock ran out
inline constexpr std::string_view Water = "water";          // the body went into the water
inline constexpr std::string_view Destroyed = "destroyed";  // the body's health ran out
}

// The failed panel's line for `reason` lost with `body` ("bus", "fly", "robot"); empty for a
// reason it does not know (a level failed by a call with no cause given).
std::string failReasonText(std::string_view reason, std::string_view body);

// Notes why the level is about to be lost, unless it cannot be lost now (paused or won) or a
// cause was noted already: the first cause is the one the player is told.
void noteFailure(Engine& engine, std::string_view reason);

}
