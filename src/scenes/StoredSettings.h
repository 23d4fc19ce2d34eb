#pragma once
// Every scene starts with the player's stored settings in effect: the build list's builders,
// each followed by an object "Settings" carrying the settings applier.
#include <vector>

#include "platform/core/Engine.h"

namespace trelm {

std::vector<SceneEntry> withStoredSettings(std::vector<SceneEntry> scenes);

}
