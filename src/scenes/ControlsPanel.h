#pragma once
// The controls page of the settings panel: a row for each named input with its three slots, a
// line saying what the last press did, Reset and Done, and the question shown while a slot waits
// for a key. Built hidden; showing the object "ControlsPanel" opens it with the keys in force.
#include "platform/core/Scene.h"

namespace trelm {

// `cover`, when given, is hidden while the page is open (the panel it opens from).
GameObject& buildControlsPanel(Scene& scene, GameObject& parent, GameObject* cover = nullptr);

}
