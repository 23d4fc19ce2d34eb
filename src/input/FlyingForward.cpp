/*
 * Writes the aircraft's forward speed once on press and zero on release. Nothing is written while
 * the button is held, so another script's value stands until the next event.
 */
#include "input/FlyingForward.h"

#include "platform/packages/flight/Aircraft.h"

namespace trelm {

void FlyingForward::declare(Declare<FlyingForward>& d) {
    d.field("flight", &FlyingForward::flight);
    d.field("speed", &FlyingForward::speed);
    d.op("OnPointerDown", &FlyingForward::OnPointerDown);
    d.op("OnPointerUp", &FlyingForward::OnPointerUp);
}

void FlyingForward::OnPointerDown(PointerEventData) { flight->forwardSpeed = speed; }

void FlyingForward::OnPointerUp(PointerEventData) { flight->forwardSpeed = 0; }

}
