/*
 * Emits a label as one text item, or nothing for an empty string or zero size; glm::abs keeps a
 * mirrored element's size positive.
 */
#include "platform/ui/Text.h"

namespace trelm {

void Text::emit(const UiNode& node, std::vector<UiDrawItem>& out) const {
    const float size = fontSize_ * glm::abs(node.scale.y);
    if (text_.empty() || size <= 0) return;
    UiText t;
    t.rect = node.rect();
    t.text = text_;
    t.fontSize = size;
    t.color = drawnColor();
    t.opacity = node.alpha;
    t.align = align_;
    t.valign = valign_;
    t.wrap = wrap_;
    out.push_back({t, nullptr});
}

}
