/*
 * Steps the camera along its own right each frame, then turns it back to the target, so that many
 * short straight steps add up to an orbit.
 */
#include "input/CameraRotateEffect2.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace trelm {

void CameraRotateEffect2::declare(Declare<CameraRotateEffect2>& d) {
    d.field("speed", &CameraRotateEffect2::speed);
    d.field("target", &CameraRotateEffect2::target);
}

void CameraRotateEffect2::update() {
    Transform& t = gameObject().transform();
    t.translate({speed * time().deltaTime(), 0, 0}, Space::Self);
    t.lookAt(target->transform().position());
}

}
