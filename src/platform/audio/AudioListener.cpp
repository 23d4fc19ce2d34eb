#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trelm {
namespace {

// A source hard to one side still reaches the far ear a little; full separation sounds wrong on headphones.
constexpr float kPanDepth = 0.8f;

}

void AudioListener::set(Vec3 position, Vec3 forward, Vec3 up) {
    position_ = position;
    Vec3 r = glm::cross(forward, up);
    float len = glm::length(r);
    // A camera looking straight along its up vector has no right; keep the last one instead of jumping.
    if (len > 1e-6f && std::isfinite(len)) right_ = r / len;
}

float AudioListener::attenuation(float distance, float minDistance, float maxDistance) {
    if (!(distance > minDistance)) return 1.0f;
    if (!(maxDistance > minDistance) || distance >= maxDistance) return 0.0f;
    // Linear so a source is exactly silent at maxDistance and far voices cost nothing to mix.
    return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
}

StereoGain AudioListener::gains(Vec3 source, float minDistance, float maxDistance) const {
    Vec3 offset = source - position_;
    float distance = glm::length(offset);
    float level = attenuation(distance, minDistance, maxDistance);
    float pan = distance > 1e-4f ? std::clamp(glm::dot(offset, right_) / distance, -1.0f, 1.0f) : 0.0f;
    // Balance law: a centred source keeps full level in both ears, matching non-positional sounds.
    constexpr float quarter = std::numbers::pi_v<float> * 0.5f * kPanDepth;
    float left = std::cos(std::max(pan, 0.0f) * quarter);
    float right = std::cos(std::max(-pan, 0.0f) * quarter);
    return {level * left, level * right};
}

}
