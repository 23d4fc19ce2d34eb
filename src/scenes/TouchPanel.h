#pragma once
// The touch page of the settings panel: the size of the on-screen sticks and buttons and the side
// the stick is on, with Done. Built hidden; showing the object "TouchPanel" opens it with the
// stored values.
#include "platform/core/Scene.h"

namespace trelm {

// `cover`, when given, is hidden while the page is open (the panel it opens from).
GameObject& buildTouchPanel(Scene& scene, GameObject& parent, GameObject* cover = nullptr);

}
