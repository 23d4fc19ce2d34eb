/*
 * Works out where UI elements lie on screen, for hit tests, for visits in drawing order and for
 * locating a single object. Each walk starts with canvasNode() and goes down through childNode(),
 * so all of them agree on the geometry. A node carries its pivot in screen pixels, its size in its
 * own units, and the alpha and flags gathered from the groups above. parts() reads an object's
 * components once per step and supplies the rect, group and catching facts the walks need.
 */
#include "platform/ui/UiLayout.h"

#include <typeinfo>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace trelm {
namespace {

// Groups only ever restrict the flags: once a parent turns one off, no child turns it back on.
// Alphas multiply, so 0.5 inside 0.5 gives 0.25.
UiNode withGroups(UiNode n, const UiParts& p) {
    n.alpha *= p.alpha;
    n.interactable = n.interactable && p.interactable;
    n.blocksRaycasts = n.blocksRaycasts && p.blocksRaycasts;
    return n;
}

GameObject* hitIn(GameObject& o, const UiNode& node, const UiParts& parts, Vec2 point) {
    const auto& children = o.children();
    // Backwards, because later children are visited later by visitIn() and so lie on top. Children
    // are tried before their parent, even where they stick out of its rectangle.
    for (std::size_t i = children.size(); i-- > 0;) {
        GameObject& c = *children[i];
        if (!c.activeInHierarchy()) continue;
        const UiParts cp = UiLayout::parts(c);
        const UiNode cn = UiLayout::childNode(node, c, cp);
        if (cn.alpha <= 0 || !cn.blocksRaycasts) continue;
        if (GameObject* hit = hitIn(c, cn, cp, point)) return hit;
    }
    return parts.catches && node.contains(point) ? &o : nullptr;
}

void visitIn(GameObject& o, const UiNode& node, const UiLayout::Visitor& visitor) {
    // A visitor that returns false keeps the walk out of this object's children; its siblings are
    // still visited.
    if (!visitor(o, node)) return;
    const auto& children = o.children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& c = *children[i];
        if (!c.activeInHierarchy()) continue;
        visitIn(c, UiLayout::childNode(node, c, UiLayout::parts(c)), visitor);
    }
}

}

// The result is either the rect transform's own list or scratch, so it may change with the next
// call that uses the same scratch.
const std::vector<UiComponent*>& UiLayout::uiComponents(const GameObject& o, std::vector<UiComponent*>& scratch) {
    // An exact type check is far cheaper than a cast, and UI elements nearly always have one.
    for (const auto& c : o.components())
        if (typeid(*c) == typeid(RectTransform)) return static_cast<const RectTransform&>(*c).uiComponents();
    scratch.clear();
    for (const auto& c : o.components())
        if (auto* u = dynamic_cast<UiComponent*>(c.get())) scratch.push_back(u);
    return scratch;
}

UiParts UiLayout::parts(const GameObject& o) {
    UiParts p;
    thread_local std::vector<UiComponent*> scratch;
    for (const UiComponent* u : uiComponents(o, scratch)) {
        // The static casts below rely on the role alone, so a component must report the role of
        // the class it really derives from.
        switch (u->uiRole()) {
        case UiRole::Rect:
            if (!p.rect) p.rect = static_cast<const RectTransform*>(u);
            break;
        case UiRole::Canvas:
            if (!p.canvas && u->enabled()) p.canvas = static_cast<const Canvas*>(u);
            break;
        case UiRole::Group:
            if (u->enabled()) {
                const auto* g = static_cast<const CanvasGroup*>(u);
                p.alpha *= g->alpha();
                p.interactable = p.interactable && g->interactable();
                p.blocksRaycasts = p.blocksRaycasts && g->blocksRaycasts();
            }
            break;
        case UiRole::Graphic:
            if (u->enabled() && static_cast<const Graphic*>(u)->raycastTarget()) p.catches = true;
            break;
        case UiRole::Handler:
            if (u->enabled() && static_cast<const PointerHandler*>(u)->catchesPointer()) p.catches = true;
            break;
        }
    }
    return p;
}

// Bleed is the inset on each side in canvas units, with y turned to run up. On a 1000 x 2000
// screen with the area at y 100, 1840 high, and factor 2, the bottom bleed is 30 and the top bleed
// 50.
UiNode UiLayout::canvasNode(const Canvas& canvas, const UiParts& parts) {
    const Vec2 screen = canvas.screenSize();
    const UiRect area = canvas.layoutRect();
    const float factor = canvas.scaleFactor();
    UiNode n;
    n.origin = Vec2(area.x + area.width * 0.5f, area.y + area.height * 0.5f);
    n.scale = Vec2(factor);
    n.size = Vec2(area.width, area.height) / factor;
    n.pivot = Vec2(0.5f);
    n.bleedMin = Vec2(area.x, screen.y - area.y - area.height) / factor;
    n.bleedMax = Vec2(screen.x - area.x - area.width, area.y) / factor;
    return withGroups(n, parts);
}

UiNode UiLayout::childNode(const UiNode& parent, const GameObject& child, const UiParts& parts) {
    // An object without a rect transform fills its parent about the middle. A nested canvas gets
    // no special treatment here.
    Vec2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f), position(0.0f), sizeDelta(0.0f);
    bool covers = false;
    if (const RectTransform* rt = parts.rect) {
        anchorMin = rt->anchorMin();
        anchorMax = rt->anchorMax();
        pivot = rt->pivot();
        position = rt->anchoredPosition();
        sizeDelta = rt->sizeDelta();
        covers = rt->coversInsets();
    }
    // In the parent's own units, measured from its pivot, y up.
    const Vec2 parentMin = -parent.pivot * parent.size;
    // For a 400 x 200 parent with its pivot in the middle, and anchors and pivot at (1, 1), this
    // is (200, 100). A position of (-10, -10) makes local (190, 90).
    const Vec2 anchorPoint = parentMin + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
    Vec2 local = anchorPoint + position;
    const Vec3 scale = child.transform().localScale();
    Vec2 size = parent.size * (anchorMax - anchorMin) + sizeDelta;
    if (covers) {
        // Grown by the insets on each side; the pivot moves so the grown edges land where the
        // screen's edges are when the parent spans the safe area.
        size += parent.bleedMin + parent.bleedMax;
        // With pivot 0.5 and bleeds of 30 below and 50 above, a height of 920 becomes 1000 and the
        // pivot rises by 10: the edges go from -460 and 460 to -490 and 510.
        local += Vec2(scale.x, scale.y) * (parent.bleedMax * pivot - parent.bleedMin * (Vec2(1.0f) - pivot));
    }
    UiNode n;
    // The minus turns y up into pixels down: local (190, 90) at parent scale 2 and origin (400,
    // 200) lands at (780, 20).
    n.origin = parent.origin + Vec2(parent.scale.x * local.x, -parent.scale.y * local.y);
    n.scale = parent.scale * Vec2(scale.x, scale.y);
    n.size = size;
    n.pivot = pivot;
    n.alpha = parent.alpha;
    n.interactable = parent.interactable;
    n.blocksRaycasts = parent.blocksRaycasts;
    // What covers the insets already reaches the screen's edges: nothing inside it grows again.
    n.bleedMin = covers ? Vec2(0.0f) : parent.bleedMin;
    n.bleedMax = covers ? Vec2(0.0f) : parent.bleedMax;
    return withGroups(n, parts);
}

bool UiLayout::isRoot(const Canvas& canvas) {
    for (const GameObject* o = canvas.gameObject().parent(); o; o = o->parent())
        for (const Canvas* c : o->getComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

bool UiLayout::locate(const GameObject& o, UiNode& out) {
    std::vector<const GameObject*> chain;
    std::size_t root = 0;
    bool found = false;
    for (const GameObject* at = &o; at; at = at->parent()) {
        chain.push_back(at);
        if (const Canvas* c = at->getComponent<Canvas>(); c && c->enabled()) {
            // Overwritten on the way up, so the outermost enabled canvas wins.
            root = chain.size() - 1;
            found = true;
        }
    }
    if (!found) return false;
    UiParts p = parts(*chain[root]);
    UiNode node = canvasNode(*p.canvas, p);
    // The chain runs from the object upwards, so counting down from the root goes parent to child;
    // when the object is the root itself, nothing is left to do.
    for (std::size_t i = root; i-- > 0;) node = childNode(node, *chain[i], parts(*chain[i]));
    out = node;
    return true;
}

GameObject* UiLayout::hitTest(const std::vector<Canvas*>& canvases, Vec2 point) {
    // The last canvas is tried first, so the list must run from back to front, as visit() walks
    // it.
    for (std::size_t i = canvases.size(); i-- > 0;) {
        GameObject& o = canvases[i]->gameObject();
        const UiParts p = parts(o);
        const UiNode n = canvasNode(*canvases[i], p);
        if (n.alpha <= 0 || !n.blocksRaycasts) continue;
        if (GameObject* hit = hitIn(o, n, p, point)) return hit;
    }
    return nullptr;
}

void UiLayout::visit(const std::vector<Canvas*>& canvases, const Visitor& visitor) {
    for (Canvas* c : canvases) {
        GameObject& o = c->gameObject();
        visitIn(o, canvasNode(*c, parts(o)), visitor);
    }
}

}
