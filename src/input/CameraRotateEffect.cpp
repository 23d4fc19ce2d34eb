/*
 * Moves the camera in its own axes each frame, then turns it to face the target. The backward part
 * of the move runs until the call that start schedules by name sets the stop flag.
 */
#include "input/CameraRotateEffect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace trelm {

void CameraRotateEffect::declare(Declare<CameraRotateEffect>& d) {
    d.field("speed", &CameraRotateEffect::speed);
    d.field("target", &CameraRotateEffect::target);
    d.field("stop", &CameraRotateEffect::stop);
    d.op("StopIt", &CameraRotateEffect::StopIt);
}

void CameraRotateEffect::start() {
    stop = false;
    invoke("StopIt", kBackingSeconds);
}

void CameraRotateEffect::StopIt() { stop = true; }

void CameraRotateEffect::update() {
    Transform& t = gameObject().transform();
    const float dt = time().deltaTime();
    t.translate({speed * dt, 0, 0}, Space::Self);
    if (!stop) t.translate({0, 0, -kBackingSpeed * dt}, Space::Self);
    // Looking comes after the moves, so the next sideways step starts square to the line to the
    // target.
    t.lookAt(target->transform().position());
}

}
