/*
 * Puts the speed on one chosen axis and applies it as a rotation in the object's own space each
 * frame.
 */
#include "effects/FanRotate.h"

#include "platform/core/GameObject.h"

namespace trelm {

void FanRotate::declare(Declare<FanRotate>& d) {
    d.field("speed", &FanRotate::speed);
    d.field("RotateAxis", &FanRotate::RotateAxis);
}

void FanRotate::update() {
    // Starts from zero, so the axes not chosen add no turn.
    Vec3 step(0.0f);
    switch (RotateAxis) {
    case Axis::Y: step.y = speed; break;
    case Axis::Z: step.z = speed; break;
    default: step.x = speed; break;
    }
    gameObject().transform().rotate(step, Space::Self);
}

}
