#pragma once
// Where a UI element sits inside its parent's rectangle. Inputs follow the usual UI convention:
// y runs up, (0, 0) is the parent's bottom-left corner and (1, 1) its top-right; sizes and
// offsets are in canvas units. The object's local scale (x, y) scales the element and its
// children about the pivot; rotation and local position are not used by UI layout.
// The resulting rectangle is in screen pixels with the origin at the top left.
#include <cstddef>
#include <vector>

#include "platform/core/Declare.h"
#include "platform/core/Script.h"
#include "platform/render/RenderList.h"
#include "platform/ui/UiComponent.h"

namespace trelm {

class RectTransform : public ComponentType<RectTransform, UiComponent> {
public:
    static constexpr const char* kTypeName = "RectTransform";
    // A copy lays out the same but belongs to another object, so it gathers its own components.
    static void declare(Declare<RectTransform>& d) {
        d.value("anchorMin", &RectTransform::anchorMin_);
        d.value("anchorMax", &RectTransform::anchorMax_);
        d.value("pivot", &RectTransform::pivot_);
        d.value("anchoredPosition", &RectTransform::anchoredPosition_);
        d.value("sizeDelta", &RectTransform::sizeDelta_);
        d.value("coversInsets", &RectTransform::coversInsets_);
    }

    UiRole uiRole() const override { return UiRole::Rect; }

    // Lower-left anchor as a share of the parent's size.
    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 a) { anchorMin_ = a; }
    // Upper-right anchor as a share of the parent's size.
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 a) { anchorMax_ = a; }
    // Sets both anchors at once.
    void setAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
    // The point the element scales about and that anchoredPosition places, 0..1 of its own size.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { pivot_ = p; }
    // Offset of the pivot from the anchor reference point, canvas units.
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
    // Size beyond the anchors' span: the whole size when both anchors coincide.
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 s) { sizeDelta_ = s; }
    // Anchors both at `anchor`, pivot there too, the given position and size (the common case).
    void place(Vec2 anchor, Vec2 position, Vec2 size);
    // Anchors stretched over the whole parent with no margins.
    void stretch();
    // Whether the element grows past the canvas's safe area by the screen's insets, so that a
    // backdrop or a fade stretched over a safe-area canvas covers the whole screen, notch and all.
    bool coversInsets() const { return coversInsets_; }
    void setCoversInsets(bool covers) { coversInsets_ = covers; }

    // Size in own units given the parent's size.
    Vec2 sizeIn(Vec2 parentSize) const { return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_; }
    // The rectangle on screen in pixels; empty when the element is not under a canvas.
    UiRect screenRect() const;

    // The rect transform of `object`, added when it has none.
    static RectTransform& of(GameObject& object);
    // The UI components of its object in attach order. Layout walks ask for them on every
    // pointer event, so they are gathered once and again only when a component is attached.
    const std::vector<UiComponent*>& uiComponents() const;

private:
    mutable std::vector<UiComponent*> uiComponents_;
    mutable std::size_t gatheredFrom_ = 0;  // components on the object when last gathered

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 anchoredPosition_{0.0f};
    Vec2 sizeDelta_{100.0f};
    bool coversInsets_ = false;
};

}
