#pragma once
// Build position 3: the two mission sets, their ten levels each, and the loading panel.
#include "platform/core/Scene.h"

namespace trelm {

void buildLevelSelectScene(Scene& scene);

}
