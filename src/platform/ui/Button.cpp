/*
 * Pointer clicks and direct calls share one path through click(), which checks the button's state
 * once, before the first binding runs.
 */
#include "platform/ui/Button.h"

namespace trelm {

bool Button::boundTo(std::string_view op, const Arg* arg) const {
    for (const OpBinding& b : onClick_)
        if (b.matches(op, arg)) return true;
    return false;
}

bool Button::click() {
    if (!isActiveAndEnabled() || !isInteractable()) return false;
    // Copies: a binding may rewire this button or destroy its object.
    const auto bindings = onClick_;
    const auto listeners = listeners_;
    // Each binding passes its own stored argument, while the listeners get none.
    for (const OpBinding& b : bindings) b.run(*this, b.arg);
    for (const auto& f : listeners) f();
    return true;
}

void Button::onPointerClick(const PointerEventData&) { click(); }

}
