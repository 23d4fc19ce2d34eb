#pragma once
// The parts of a screen's edges that a phone's notch, rounded corners or system bars keep from
// the UI, in pixels on each side.
#include <algorithm>

#include "platform/render/RenderList.h"

namespace trelm {

struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;

    bool none() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
    // The larger of the two on each side.
    ScreenInsets max(const ScreenInsets& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    friend bool operator==(const ScreenInsets&, const ScreenInsets&) = default;
};

// What a `width` x `height` screen keeps for the UI inside `insets`. Insets that would take more
// than half of the screen's width or height are scaled down to half of it, so a small window
// given a phone's insets still has room to lay out in.
inline UiRect safeRectOf(float width, float height, ScreenInsets insets) {
    auto fit = [](float& a, float& b, float length) {
        a = std::max(a, 0.0f);
        b = std::max(b, 0.0f);
        const float room = length * 0.5f;
        if (a + b > room && a + b > 0) {
            const float k = room / (a + b);
            a *= k;
            b *= k;
        }
    };
    fit(insets.left, insets.right, width);
    fit(insets.top, insets.bottom, height);
    return {insets.left, insets.top, std::max(0.0f, width - insets.left - insets.right),
            std::max(0.0f, height - insets.top - insets.bottom)};
}

}
