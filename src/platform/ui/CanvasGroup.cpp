/*
 * Clamps a group's alpha to 0..1, with NaN becoming 0.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

namespace trelm {

void CanvasGroup::setAlpha(float a) { alpha_ = a > 0 ? std::min(a, 1.0f) : 0.0f; }

}
