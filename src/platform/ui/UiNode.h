#pragma once
// One element as the layout walk sees it: where its pivot lands on screen, how many pixels one of
// its own units covers, its size, and what its groups let through.
#include "platform/core/Math.h"
#include "platform/render/RenderList.h"

namespace trelm {

struct UiNode {
    Vec2 origin{0.0f};  // screen pixels of the pivot, origin top-left
    Vec2 scale{1.0f};   // pixels per own unit; x right, y up
    Vec2 size{0.0f};    // own units
    Vec2 pivot{0.5f};
    float alpha = 1.0f;          // product of the groups above and on the element
    bool interactable = true;    // every group above allows interaction
    bool blocksRaycasts = true;  // every group above lets the element be hit
    // How far the screen reaches past the canvas's safe area on each side, in canvas units: what
    // an element that covers the insets grows by (see RectTransform::coversInsets).
    Vec2 bleedMin{0.0f};  // left, bottom
    Vec2 bleedMax{0.0f};  // right, top

    // Screen rectangle in pixels, origin top-left, width and height never negative.
    UiRect rect() const {
        const float x0 = origin.x - scale.x * pivot.x * size.x;
        const float x1 = origin.x + scale.x * (1.0f - pivot.x) * size.x;
        const float y0 = origin.y - scale.y * (1.0f - pivot.y) * size.y;
        const float y1 = origin.y + scale.y * pivot.y * size.y;
        return {glm::min(x0, x1), glm::min(y0, y1), glm::abs(x1 - x0), glm::abs(y1 - y0)};
    }
    // Whether the screen point lies on the element; an element scaled to nothing covers nothing.
    bool contains(Vec2 p) const {
        const UiRect r = rect();
        return r.width > 0 && r.height > 0 && p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y &&
               p.y <= r.y + r.height;
    }
};

}
