#pragma once
// The frame-rate readout every scene carries: on when the player's "show frame rate" setting is.
#include "platform/core/Scene.h"

namespace trelm {

class fpsDisplay;

// Adds the readout's object to `scene`, switched on or off as the setting stands.
fpsDisplay& addFrameRateReadout(Scene& scene);

}
