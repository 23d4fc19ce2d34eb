#pragma once
// The loaded level's controller, for the level's own objectives that work its controls, cameras
// and task counter (the parking bars, the finish gate). What they report goes through LevelEvents.
#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"

namespace trelm {

// The controller among the loaded scenes; a content error when no level is loaded.
inline TrelmPlay& levelController(Engine& engine) {
    if (TrelmPlay* play = engine.findObjectOfType<TrelmPlay>()) return *play;
    throw ContentError("missing reference: no level controller is loaded");
}

}
