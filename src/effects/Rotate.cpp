/*
 * Keeps its own copy of the starting angles, advances y by elapsed time and writes all three back
 * each frame.
 */
#include "effects/Rotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace trelm {

void Rotate::start() { angle = gameObject().transform().eulerAngles(); }

void Rotate::update() {
    angle.y += kDegreesPerSecond * time().deltaTime();
    gameObject().transform().setEulerAngles(angle);
}

}
