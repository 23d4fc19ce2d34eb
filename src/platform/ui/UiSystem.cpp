#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/PointerLock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace trelm {

// Asking for the input service here puts it ahead of us in the frame loop, so phase 1 latches
// input before we read it.
UiSystem::UiSystem(Engine& engine) : input_(engine.service<Input>()), router_(engine), navigation_(input_) {
    // Holds the on-screen controls' latch back until readInput calls latchControls, after the
    // pointer events.
    input_.deferControlLatch();
}

UiRect UiSystem::screenRect(const RectTransform& rect) const { return rect.screenRect(); }

void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(registered_.begin(), registered_.end(), &canvas) == registered_.end())
        registered_.push_back(&canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) { std::erase(registered_, &canvas); }

// Refills the one roots_ vector and returns a reference to it, so a later hitTest, findButton or
// buildDrawList rebuilds what an earlier caller still holds.
const std::vector<Canvas*>& UiSystem::canvases() {
    roots_.clear();
    for (Canvas* c : registered_)
        if (UiLayout::isRoot(*c)) roots_.push_back(c);
    // Canvases of equal sorting order go by their sequence number, the lower one underneath.
    std::stable_sort(roots_.begin(), roots_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->sequence() < b->sequence();
    });
    return roots_;
}

GameObject* UiSystem::hitTest(Vec2 point) { return UiLayout::hitTest(canvases(), point); }

GameObject* UiSystem::pointerDownAt(Vec2 point, int pointer) {
    input_.report({.kind = InputFeed::Kind::UiDown, .at = point, .id = pointer});
    const Input::DerivedFeed within(input_);
    GameObject* hit = hitTest(point);
    // Only a press over no element at all goes on into the world: an element in the way keeps it.
    if (!hit && unclaimed_.size() < 16) unclaimed_.push_back({point, pointer});
    return router_.down(hit, pointer, point);
}

void UiSystem::releaseAt(Vec2 point, int pointer) {
    input_.report({.kind = InputFeed::Kind::UiRelease, .at = point, .id = pointer});
    const Input::DerivedFeed within(input_);
    router_.up(nullptr, pointer, point, false);
}

GameObject* UiSystem::pointerUpAt(Vec2 point, int pointer) {
    input_.report({.kind = InputFeed::Kind::UiUp, .at = point, .id = pointer});
    const Input::DerivedFeed within(input_);
    if (!router_.isDown(pointer)) return nullptr;
    return router_.up(hitTest(point), pointer, point);
}

GameObject* UiSystem::clickAt(Vec2 point, int pointer) {
    input_.report({.kind = InputFeed::Kind::UiClick, .at = point, .id = pointer});
    const Input::DerivedFeed within(input_);
    pointerDownAt(point, pointer);
    return pointerUpAt(point, pointer);
}

bool UiSystem::dragAt(Vec2 point, Vec2 delta, int pointer) {
    input_.report({.kind = InputFeed::Kind::UiDrag, .at = point, .delta = delta, .id = pointer});
    const Input::DerivedFeed within(input_);
    if (!router_.isDown(pointer)) pointerDownAt(point, pointer);
    return router_.move(pointer, point + delta);
}

// Elements at zero alpha are searched too, unlike when drawing, so a hidden or locked match can
// become the fallback. Once a usable match is found, later elements return at once and cannot
// replace it.
Button* UiSystem::findButton(std::string_view op, const Arg* arg) {
    Button* fallback = nullptr;
    Button* best = nullptr;
    UiLayout::visit(canvases(), [&](GameObject& o, const UiNode& node) {
        if (best) return false;
        for (Button* b : o.getComponents<Button>()) {
            if (!b->isActiveAndEnabled() || !b->boundTo(op, arg)) continue;
            if (node.alpha > 0 && node.interactable && b->isInteractable()) {
                best = b;
                return false;
            }
            if (!fallback) fallback = b;
        }
        return true;
    });
    return best ? best : fallback;
}

void UiSystem::buildDrawList(std::vector<UiDrawItem>& out) {
    std::vector<UiComponent*> scratch;
    UiLayout::visit(canvases(), [&](GameObject& o, const UiNode& node) {
        if (node.alpha <= 0) return false;
        const auto& components = UiLayout::uiComponents(o, scratch);
        // Tints first, so a button's own image shows its state this frame.
        for (UiComponent* c : components)
            if (c->enabled()) c->beforeDraw(node);
        for (UiComponent* c : components)
            if (c->uiRole() == UiRole::Graphic && c->enabled()) static_cast<Graphic*>(c)->emit(node, out);
        return true;
    });
    navigation_.appendHighlight(out);
    if (cutoutDrawn_) cutout_.append(screen_, simulated_, out);
}

void UiSystem::readInput(Engine& engine) {
    // The presses made here follow from the pointer and fingers, which were fed (and heard) already.
    const Input::DerivedFeed fromInput(input_);
    const Vec2 mouse = input_.mousePosition();
    // A held pointer is hidden and only reports movement: its clicks belong to the game (mouse
    // look), not to whatever button its unseen position has wandered over.
    const PointerLock* lock = engine.findService<PointerLock>();
    const bool held = lock && lock->locked();
    if (input_.getMouseButtonDown(0)) {
        if (!held) pointerDownAt(mouse, kMousePointer);
    } else if (input_.getMouseButtonUp(0)) {
        pointerUpAt(mouse, kMousePointer);
    } else if (input_.getMouseButton(0)) router_.move(kMousePointer, mouse);

    for (const Touch& t : input_.touches()) {
        switch (t.phase) {
        case TouchPhase::Began: pointerDownAt(t.position, t.fingerId); break;
        case TouchPhase::Moved: router_.move(t.fingerId, t.position); break;
        case TouchPhase::Stationary: break;
        case TouchPhase::Ended: pointerUpAt(t.position, t.fingerId); break;
        case TouchPhase::Canceled:
            if (router_.isDown(t.fingerId)) router_.up(nullptr, t.fingerId, t.position, false);
            break;
        }
    }
    // On-screen sticks and buttons have fed what they were pressed into; scripts see it this frame.
    input_.latchControls();
    navigation_.step(canvases(), engine.time().unscaledTime());
}

}
