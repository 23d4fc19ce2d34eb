/*
 * Scales raw stick and trigger readings to unit range with the dead zone taken out.
 */
#include "platform/input/Gamepad.h"

#include <algorithm>
#include <cmath>

namespace trelm {
namespace {

constexpr float kFullTravel = 32767.0f;

float outsideDeadZone(float v, float deadZone) {
    const float magnitude = std::abs(v);
    if (magnitude <= deadZone) return 0.0f;
    // With a dead zone of 0.15, a magnitude of 0.575 gives 0.425 / 0.85 = 0.5, so values rise
    // smoothly from 0. The cap catches -32768, which lands just past full travel.
    return std::copysign(std::min((magnitude - deadZone) / (1.0f - deadZone), 1.0f), v);
}

}

float Gamepad::stick(int raw, bool flip) {
    const float v = outsideDeadZone(static_cast<float>(raw) / kFullTravel, kStickDeadZone);
    return flip ? -v : v;
}

float Gamepad::trigger(int raw) { return outsideDeadZone(std::max(static_cast<float>(raw), 0.0f) / kFullTravel, kTriggerDeadZone); }

}
