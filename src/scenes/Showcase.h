#pragma once
// A look at the game's models: the city with the bus, a jet and a robot under the sky, and a
// panel with a text and a half-filled bar. Not part of the game's menus; the look scenario loads
// it to take screenshots.
#include "platform/core/Scene.h"

namespace trelm {

void buildShowcase(Scene& scene);

}
