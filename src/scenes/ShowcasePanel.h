#pragma once
// The showcase's user-interface panel: a title, a line of text and a half-filled bar.
#include "platform/core/Scene.h"

namespace trelm {

void buildShowcasePanel(Scene& scene);

}
