#pragma once
// The level's screen: the driving display (timer, kills, health, minimap, pause and mode buttons,
// the on-screen controls of each body, the floating score) on the canvas "ControlsCanvas", and
// above it the briefing, pause, failed and complete panels, the fader and the parking bars.
#include <vector>

#include "platform/core/Math.h"

namespace trelm {

class GameObject;
class Scene;
class TrelmPlay;
class Timer;

// What the screen hands the controller, beyond what buildGameplayPanels wires into it itself.
struct GameplayScreen {
    GameObject* controls = nullptr;  // the driving display's canvas
    GameObject* panels = nullptr;    // the canvas of the panels, drawn above it
    GameObject* map = nullptr;
};

// Builds the screen and wires `play` (map, controllesBt, the three control sets, switchModeBt,
// the four panels with their buttons bound by name, scoreText, the kill texts, healthBar,
// fadeScript) and `timer.timerText`.
GameplayScreen buildGameplayPanels(Scene& scene, TrelmPlay& play, Timer& timer);

// A parking bar on the screen, switched off: a track whose inner picture fills left to right.
// `speed` is the share filled per second. Returns the bar's object (it carries the ParkingBar).
GameObject& parkingBar(Scene& scene, const GameplayScreen& screen, const char* name, float speed);

}
