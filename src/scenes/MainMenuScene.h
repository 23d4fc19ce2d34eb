#pragma once
// Build position 1: the main menu over the showroom, with the exit confirmation and the settings
// and daily-reward panels.
#include "platform/core/Scene.h"

namespace trelm {

void buildMainMenuScene(Scene& scene);

}
