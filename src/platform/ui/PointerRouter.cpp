/*
 * Routes pointer gestures to the components that take them, keeping one record per pressed pointer
 * id. A press picks the press and drag targets and stores them, moves send drags to the stored
 * one, and a release sends the last drag, the pointer up and perhaps a click, in that order. Moves
 * and releases of an id with no record do nothing. Handlers can call back into the router, so
 * records are stored or removed before the press and release handlers run.
 */
#include "platform/ui/PointerRouter.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/PointerHandler.h"

namespace trelm {
namespace {

const char* stepName(std::uint32_t event) {
    switch (event) {
    case kPointerDown: return "pointer down";
    case kPointerUp: return "pointer up";
    case kPointerClick: return "pointer click";
    default: return "drag";
    }
}

template <class H>
void dispatch(H& h, std::uint32_t event, const PointerEventData& e) {
    switch (event) {
    case kPointerDown: h.onPointerDown(e); break;
    case kPointerUp: h.onPointerUp(e); break;
    case kPointerClick: h.onPointerClick(e); break;
    default: h.onDrag(e); break;
    }
}

bool handles(const Component& c, std::uint32_t event) {
    if (!c.isActiveAndEnabled()) return false;
    if (const auto* h = dynamic_cast<const PointerHandler*>(&c)) return (h->pointerEvents() & event) != 0;
    if (const auto* s = dynamic_cast<const ScriptBase*>(&c)) return (s->callbacks() & event) != 0;
    return false;
}

}

PointerRouter::Pointer* PointerRouter::find(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

bool PointerRouter::isDown(int id) const {
    return std::any_of(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
}

GameObject* PointerRouter::handlerFor(GameObject* hit, std::uint32_t event) {
    for (GameObject* o = hit; o; o = o->parent()) {
        // An inactive object is passed over, but the walk goes on to its parents.
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (handles(*c, event)) return o;
    }
    return nullptr;
}

bool PointerRouter::deliver(GameObject& target, std::uint32_t event, const PointerEventData& e) {
    bool any = false;
    // Index loop: a handler may add components while we walk.
    const auto& components = target.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        // Checked for each component in turn, so one that an earlier handler disabled is skipped.
        if (!handles(c, event)) continue;
        any = true;
        if (auto* h = dynamic_cast<PointerHandler*>(&c))
            engine_.guarded(c, stepName(event), [&] { dispatch(*h, event, e); });
        else
            engine_.guarded(c, stepName(event), [&] { dispatch(static_cast<ScriptBase&>(c), event, e); });
    }
    return any;
}

GameObject* PointerRouter::down(GameObject* hit, int id, Vec2 position) {
    // A press without its release (a lost event) ends quietly before the new one begins.
    if (find(id)) up(nullptr, id, position, false);
    Pointer p;
    p.id = id;
    p.pressPosition = p.last = position;
    GameObject* press = handlerFor(hit, kPointerDown);
    const bool takesDown = press != nullptr;
    // With no taker for the press itself, the click handler is remembered, so the release can
    // still complete a click.
    if (!press) press = handlerFor(hit, kPointerClick);
    p.press = Ref<GameObject>(press);
    // Looked up on its own, so a button can take the press while a panel around it takes the drag.
    p.drag = Ref<GameObject>(handlerFor(hit, kDrag));
    pointers_.push_back(p);
    if (takesDown) deliver(*press, kPointerDown, {id, position, Vec2(0.0f), position});
    return press;
}

bool PointerRouter::move(int id, Vec2 position) {
    Pointer* p = find(id);
    if (!p || position == p->last) return false;
    // Built before the last position moves on: going from x 10 to 14 gives a delta of 4.
    const PointerEventData e{id, position, position - p->last, p->pressPosition};
    p->last = position;
    GameObject* drag = p->drag.get();
    // The record is not used past this point, since a drag handler may change the list.
    return drag && drag->activeInHierarchy() && deliver(*drag, kDrag, e);
}

GameObject* PointerRouter::up(GameObject* hit, int id, Vec2 position, bool click) {
    move(id, position);
    // Looked up only after the move, for the same reason.
    Pointer* found = find(id);
    if (!found) return nullptr;
    // Off the list first, so a handler that presses again starts a fresh gesture.
    const Pointer p = *found;
    pointers_.erase(pointers_.begin() + (found - pointers_.data()));
    const PointerEventData e{id, position, Vec2(0.0f), p.pressPosition};
    GameObject* press = p.press.get();
    // The release goes to the pressed object even when the pointer has left it.
    if (press && press->activeInHierarchy()) deliver(*press, kPointerUp, e);
    if (!click || !press) return nullptr;
    GameObject* target = handlerFor(hit, kPointerClick);
    // Press and release may hit different children of one button and still click it, but a child
    // that took the press itself keeps its parent from being clicked.
    if (target != press) return nullptr;
    deliver(*target, kPointerClick, e);
    return target;
}

}
