/*
 * Stores placement numbers and caches the component list that layout walks use. Nothing is laid
 * out when a setter runs: screenRect() has UiLayout walk the parent chain afresh on each call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/UiLayout.h"

namespace trelm {

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
    // With one point for all three, place({1, 1}, {-10, -10}, size) puts the element's top-right
    // corner 10 units in from the parent's.
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    anchoredPosition_ = position;
    sizeDelta_ = size;
}

void RectTransform::stretch() {
    anchorMin_ = Vec2(0.0f);
    anchorMax_ = Vec2(1.0f);
    anchoredPosition_ = Vec2(0.0f);
    sizeDelta_ = Vec2(0.0f);
}

UiRect RectTransform::screenRect() const {
    UiNode node;
    return UiLayout::locate(gameObject(), node) ? node.rect() : UiRect{};
}

const std::vector<UiComponent*>& RectTransform::uiComponents() const {
    const auto& all = gameObject().components();
    // Components are only ever added while an object lives, so the count tells when to look again.
    if (all.size() != gatheredFrom_) {
        uiComponents_.clear();
        for (const auto& c : all)
            if (auto* u = dynamic_cast<UiComponent*>(c.get())) uiComponents_.push_back(u);
        gatheredFrom_ = all.size();
    }
    return uiComponents_;
}

RectTransform& RectTransform::of(GameObject& object) {
    if (auto* rt = object.getComponent<RectTransform>()) return *rt;
    return object.addComponent<RectTransform>();
}

}
