/*
 * When the input service reports the primary pointer down, records the touch, or builds one from
 * the mouse position, then enables the rig on the same object and logs the spot.
 */
#include "input/OnFreeLook.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/packages/freelook/FreeLookRig.h"

namespace trelm {
namespace {

std::string vectorText(Vec2 v) {
    char buffer[64];
    // snprintf cuts text that would overrun the buffer and still terminates it.
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f)", v.x, v.y);
    return buffer;
}

}

void OnFreeLook::update() {
    const Input& in = engine().service<Input>();
    if (!in.primaryPointerDown()) return;
    if (in.touchCount() > 0) {
        touch = in.getTouch(0);
    } else {
        // The mouse stands in for a finger on the desktop.
        touch = Touch{};
        // A mouse press has no finger behind it, hence an id of -1.
        touch.fingerId = -1;
        touch.position = touch.pressPosition = in.primaryPointerPosition();
    }
    gameObject().requireComponent<FreeLookRig>().setEnabled(true);
    log().info("In Touch");
    log().info("Touch Position : " + vectorText(touch.position));
}

}
