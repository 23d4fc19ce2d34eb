#pragma once
// Build position 0: on a first run, the question whether play statistics may be kept; once
// answered, straight on to the main menu.
#include "platform/core/Scene.h"

namespace trelm {

void buildConsentScene(Scene& scene);

}
