/*
 * Turns drag events into a view direction. OnDrag adds the finger's movement to two running
 * angles; ORBIT then limits the tilt, eases a stored rotation toward the wanted one and writes
 * only its x angle to the object.
 */
#include "input/MyTouchPad.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace trelm {
namespace {

constexpr float kDragScale = 0.02f;
constexpr float kEasePerSecond = 3.0f;

// Normalised blend along the shorter way round.
Quat blend(const Quat& from, Quat to, float t) {
    // A quaternion and its negation are the same rotation, so the flip changes the path of the
    // blend but not its end.
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(Quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t,
                               from.y + (to.y - from.y) * t, from.z + (to.z - from.z) * t));
}

}

void MyTouchPad::declare(Declare<MyTouchPad>& d) {
    d.field("target", &MyTouchPad::target);
    d.field("orbitXSpeed", &MyTouchPad::orbitXSpeed);
    d.field("orbitYSpeed", &MyTouchPad::orbitYSpeed);
    d.field("minOrbitY", &MyTouchPad::minOrbitY);
    d.field("maxOrbitY", &MyTouchPad::maxOrbitY);
    d.field("orbitY", &MyTouchPad::orbitY);
    d.field("orbitX", &MyTouchPad::orbitX);
    d.value("currentRotation", &MyTouchPad::currentRotation);
    d.value("wantedRotation", &MyTouchPad::wantedRotation);
    d.op("OnDrag", &MyTouchPad::OnDrag);
}

void MyTouchPad::OnDrag(PointerEventData data) {
    // Screen y runs down here; the pad counts a drag upwards as positive, as a mouse axis does,
    // so dragging up lowers the tilt.
    const float up = -data.delta.y;
    orbitX += data.delta.x * orbitXSpeed * kDragScale;
    // With orbitYSpeed at 1, a delta.y of -50 gives up = 50 and lowers the tilt by 1 degree.
    orbitY += up * orbitYSpeed * -kDragScale;
    ORBIT();
}

void MyTouchPad::ORBIT() {
    // The limits are sorted first because std::clamp needs its low bound not above its high one.
    orbitY = std::clamp(orbitY, std::min(minOrbitY, maxOrbitY), std::max(minOrbitY, maxOrbitY));
    Transform& t = gameObject().transform();
    wantedRotation = t.rotation() * glm::angleAxis(glm::radians(orbitX), Vec3(0, 1, 0)) *
                     glm::angleAxis(glm::radians(orbitY), Vec3(1, 0, 0));
    // A frame of 0.02 s covers 0.06 of the way; the clamp keeps a frame longer than a third of a
    // second from overshooting.
    currentRotation = blend(currentRotation, wantedRotation, std::clamp(time().deltaTime() * kEasePerSecond, 0.0f, 1.0f));
    t.lookAt(target->transform().position(), Vec3(0, 1, 0));
    const Vec3 aimed = t.eulerAngles();
    // Heading and roll come from lookAt; its pitch gives way to the eased one.
    t.setEulerAngles({eulerFromQuat(currentRotation).x, aimed.y, aimed.z});
}

}
