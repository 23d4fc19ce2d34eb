/*
 * Reads the named inputs each frame and hands them to the Aircraft on the same object, which must
 * exist.
 */
#include "scenes/FlyBusInput.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/flight/Aircraft.h"

namespace trelm {

void FlyBusInput::declare(Declare<FlyBusInput>& d) {
    d.field("boostMetresPerSecond", &FlyBusInput::boostMetresPerSecond);
    d.field("cruiseThrottle", &FlyBusInput::cruiseThrottle);
}

void FlyBusInput::update() {
    const Input& input = engine().service<Input>();
    Aircraft& craft = gameObject().requireComponent<Aircraft>();
    const float h = input.getAxis("Horizontal"), v = input.getAxis("Vertical");
    craft.setStick({h, v});
    craft.Turn(h);
    const bool boost = input.getButton("Forward");
    // With the default fields, holding the button gives 22 and a throttle of 1; letting go gives 0
    // and -0.6.
    craft.forwardSpeed = boost ? boostMetresPerSecond : 0.0f;
    craft.Throttle(boost ? 1.0f : -cruiseThrottle);
}

}
