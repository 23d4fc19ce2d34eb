/*
 * Counts the pointers holding the object, so a second finger neither repeats nor ends the press.
 */
#include "platform/ui/PressTarget.h"

#include "platform/core/GameObject.h"

namespace trelm {

void PressTarget::onPointerDown(const PointerEventData&) {
    if (pressedBy_++ == 0) gameObject().sendMessage("OnPress", true);
}

void PressTarget::onPointerUp(const PointerEventData&) {
    // Needed for a release that comes after onDisable zeroed the count.
    if (pressedBy_ == 0) return;
    if (--pressedBy_ == 0) gameObject().sendMessage("OnPress", false);
}

void PressTarget::onDisable() {
    if (pressedBy_ == 0) return;
    pressedBy_ = 0;
    gameObject().sendMessage("OnPress", false);
}

}
