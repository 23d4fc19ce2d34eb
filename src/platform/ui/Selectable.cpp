/*
 * Keeps a count of holding pointers and turns it, together with the locks, into a tint. Presses
 * change just the count; the colour reaches the graphic when beforeDraw calls applyTint with the
 * groups' verdict that layout already worked out. isInteractable walks the parents itself, for
 * callers that have no layout node.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiLayout.h"

namespace trelm {

bool Selectable::isInteractable() const {
    if (!interactable_) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (const CanvasGroup* g : o->getComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable()) return false;
    return true;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = targetGraphic_.get()) return g;
    // Asked on every drawn frame, so look among the object's UI components without casting.
    thread_local std::vector<UiComponent*> scratch;
    for (UiComponent* c : UiLayout::uiComponents(gameObject(), scratch))
        if (c->uiRole() == UiRole::Graphic) return static_cast<Graphic*>(c);
    return nullptr;
}

void Selectable::setColors(Color normal, Color pressed, Color disabled) {
    normal_ = normal;
    pressedColor_ = pressed;
    disabled_ = disabled;
}

Color Selectable::currentTint(bool groupsAllow) const {
    // A lock wins over a press, so a control locked while held shows the disabled tint.
    if (!interactable_ || !groupsAllow) return disabled_;
    return pressed() ? pressedColor_ : normal_;
}

void Selectable::applyTint(bool groupsAllow) {
    if (Graphic* g = targetGraphic()) {
        g->setTint(currentTint(groupsAllow));
        g->setDesaturation(interactable_ && groupsAllow ? 0.0f : disabledDesaturation_);
    }
}

void Selectable::onPointerDown(const PointerEventData&) {
    if (isInteractable()) ++pressedBy_;
}

void Selectable::onPointerUp(const PointerEventData&) {
    // A press on a locked control was not counted, yet its release must not take the count below
    // zero.
    if (pressedBy_ > 0) --pressedBy_;
}

void Selectable::onDisable() { pressedBy_ = 0; }

}
