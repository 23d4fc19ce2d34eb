/*
 * Computes the drawn colour, desaturating before tinting so that the tint still shows on a grey
 * control.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace trelm {

Color Graphic::drawnColor() const {
    Color c = color_;
    if (desaturation_ > 0) {
        // The weights add up to 1, so white stays white.
        const float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        const float k = std::min(desaturation_, 1.0f);
        c = {c.r + (grey - c.r) * k, c.g + (grey - c.g) * k, c.b + (grey - c.b) * k, c.a};
    }
    return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a};
}

}
