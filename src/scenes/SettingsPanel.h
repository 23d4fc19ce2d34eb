#pragma once
// The settings panel: sound volume, music, picture quality, look sensitivity, inverted flight
// pitch and the frame-rate readout, each stored and applied as it changes. For the main menu and
// the pause panel alike.
#include "platform/core/Scene.h"

namespace trelm {

// Builds the panel over all of `canvas`, hidden; showing the object "SettingsPanel" it returns
// opens it with the stored values, and its close button hides it again.
GameObject& buildSettingsPanel(Scene& scene, GameObject& canvas);

}
