/*
 * Builds each new rotation from the one saved at start and a running angle, not from the previous
 * frame's result.
 */
#include "effects/Turntable.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace trelm {

void Turntable::start() { base_ = gameObject().transform().localRotation(); }

void Turntable::update() {
    // Wrapped to stay small: 359.9 plus 0.2 becomes 0.1.
    degrees_ = std::fmod(degrees_ + degreesPerSecond * time().unscaledDeltaTime(), 360.0);
    const Quat turn = glm::angleAxis(glm::radians(static_cast<float>(degrees_)), Vec3(0, 1, 0));
    gameObject().transform().setLocalRotation(turn * base_);
}

}
