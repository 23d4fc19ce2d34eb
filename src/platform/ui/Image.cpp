/*
 * Turns the image's settings into at most one quad per emit, carrying the drawn colour, the
 * laid-out opacity and the UV window.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace trelm {

void Image::setFillAmount(float amount) { fillAmount_ = amount > 0 ? std::min(amount, 1.0f) : 0.0f; }

void Image::setUvRect(float x, float y, float width, float height) {
    // A window that is not a number would draw nothing sensible; keep the one there is.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(width) || !std::isfinite(height)) return;
    uvX_ = x;
    uvY_ = y;
    uvWidth_ = width;
    uvHeight_ = height;
}

void Image::emit(const UiNode& node, std::vector<UiDrawItem>& out) const {
    UiQuad q;
    q.rect = node.rect();
    if (q.rect.width <= 0 || q.rect.height <= 0) return;
    q.color = drawnColor();
    q.opacity = node.alpha;
    // The window is stored as corner and size but drawn as two corners: (0.25, 0.5, 0.25, 0.5)
    // becomes (0.25, 0.5, 0.5, 1).
    q.uv = {uvX_, uvY_, uvX_ + uvWidth_, uvY_ + uvHeight_};
    if (type_ == ImageType::Filled) {
        // Only filled images read the fill amount; at 0 they emit nothing.
        if (fillAmount_ <= 0) return;
        q.fill = fillMethod_ == FillMethod::Horizontal ? UiFill::Horizontal
                 : fillMethod_ == FillMethod::Vertical ? UiFill::Vertical
                                                       : UiFill::Radial;
        q.fillAmount = fillAmount_;
    }
    out.push_back({q, sprite_.get()});
}

}
