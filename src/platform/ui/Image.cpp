#include "platform/ui/Image.h"

#include <algorithm>

namespace trelm {

void Image::setFillAmount(float amount) { fillAmount_ = amount > 0 ? std::min(amount, 1.0f) : 0.0f; }

void Image::emit(const UiNode& node, std::vector<UiDrawItem>& out) const {
    UiQuad q;
    q.rect = node.rect();
    if (q.rect.width <= 0 || q.rect.height <= 0) return;
    q.color = drawnColor();
    q.opacity = node.alpha;
    if (type_ == ImageType::Filled) {
        if (fillAmount_ <= 0) return;
        q.fill = fillMethod_ == FillMethod::Horizontal ? UiFill::Horizontal
                 : fillMethod_ == FillMethod::Vertical ? UiFill::Vertical
                                                       : UiFill::Radial;
        q.fillAmount = fillAmount_;
    }
    out.push_back({q, sprite_.get()});
}

}
