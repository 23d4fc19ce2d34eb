/*
 * Moves a UI element up and fades it by its age, then destroys it or switches it off. onEnable
 * resets the age and update advances it; both hand over to place, which writes position and alpha
 * from floatAt.
 */
#include "platform/packages/floatingtext/RiseAndFade.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace trelm {

void RiseAndFade::declare(Declare<RiseAndFade>& d) {
    d.field("riseUnits", &RiseAndFade::riseUnits);
    d.field("lifetimeSeconds", &RiseAndFade::lifetimeSeconds);
    d.field("fadeStartShare", &RiseAndFade::fadeStartShare);
    d.field("destroyWhenDone", &RiseAndFade::destroyWhenDone);
}

void RiseAndFade::awake() {
    if (!gameObject().getComponent<CanvasGroup>()) gameObject().addComponent<CanvasGroup>();
}

void RiseAndFade::onEnable() {
    // Only the first switch-on records the position: after a run the element stands at its risen
    // place, and recording that would start the next run higher.
    if (!haveStart_) {
        start_ = RectTransform::of(gameObject()).anchoredPosition();
        haveStart_ = true;
    }
    age_ = 0.0f;
    place();
}

void RiseAndFade::update() {
    age_ += time().deltaTime();
    place();
}

void RiseAndFade::place() {
    const FloatState s = floatAt({riseUnits, lifetimeSeconds, fadeStartShare}, age_);
    RectTransform::of(gameObject()).setAnchoredPosition(start_ + Vec2(0.0f, s.rise));
    if (auto* group = gameObject().getComponent<CanvasGroup>()) group->setAlpha(s.alpha);
    if (!s.done) return;
    if (destroyWhenDone) engine().destroy(gameObject());
    else gameObject().setActive(false);
}

}
