#pragma once
// A laid-out rectangle against the one a case wants, side by side, to a tolerance in pixels.
#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"

namespace trelm::test {

inline void expectRect(const UiRect& r, const UiRect& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(r.x, want.x, tolerance);
    EXPECT_NEAR(r.y, want.y, tolerance);
    EXPECT_NEAR(r.width, want.width, tolerance);
    EXPECT_NEAR(r.height, want.height, tolerance);
}

}
