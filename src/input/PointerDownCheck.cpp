/*
 * Tracks whether the button is held, from pointer events or from OnPress, and gives the press its
 * visible effects. The slider is looked up once in awake and may be absent.
 */
#include "input/PointerDownCheck.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

namespace trelm {

void PointerDownCheck::declare(Declare<PointerDownCheck>& d) {
    d.field("slider", &PointerDownCheck::slider);
    d.field("pressing", &PointerDownCheck::pressing);
    d.field("pressState", &PointerDownCheck::pressState);
    d.op("OnPress", &PointerDownCheck::OnPress);
}

void PointerDownCheck::awake() { slider = gameObject().getComponent<Slider>(); }

void PointerDownCheck::onPointerDown(const PointerEventData&) {
    pressing = true;
    if (pressState) gameObject().transform().setLocalScale(Vec3(kPressedScale, kPressedScale, 1));
}

void PointerDownCheck::onPointerUp(const PointerEventData&) {
    pressing = false;
    // Goes back to a scale of one, whatever the scale was before the press.
    if (pressState) gameObject().transform().setLocalScale(Vec3(1));
    // Through the setter, so its listeners hear of it when the value really moves.
    if (Slider* s = slider.get()) s->setValue(kSliderRest);
}

// Changes only the flag; the scale and the slider are left alone.
void PointerDownCheck::OnPress(bool isPressed) { pressing = isPressed; }

}
