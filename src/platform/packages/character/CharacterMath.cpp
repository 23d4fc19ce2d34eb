/*
 * Stateless rules for a character's health, pointer lock and movement over ground. Headings are
 * degrees from 0 up to 360, with 0 along +Z and 90 along +X, and moveDirection, headingOf and
 * turnToward share that layout.
 */
#include "platform/packages/character/CharacterMath.h"

#include <cmath>

namespace trelm::character {

bool takesDamage(float health, bool acceptsDamage, bool dead) { return !dead && acceptsDamage && health > 0.0f; }

// A negative amount heals, up to the maximum. The inner max keeps the clamp's limits in order when
// maxHealth is negative.
float healthAfterHit(float health, float amount, float multiplier, float maxHealth) {
    return glm::clamp(health - amount * multiplier, 0.0f, glm::max(maxHealth, 0.0f));
}

bool ownLockAfter(bool own, bool escapeDown, bool pointerDown) {
    if (escapeDown) own = false;
    // Comes last, so a click in the same frame as escape takes the lock.
    if (pointerDown) own = true;
    return own;
}

bool pointerHeld(bool own, bool gameAllows) { return own && gameAllows; }

Vec3 moveDirection(Vec2 axes, Vec3 viewForward) {
    Vec3 forward(viewForward.x, 0.0f, viewForward.z);
    const float len = glm::length(forward);
    // A view looking straight down has no heading of its own; fall back to the world's.
    forward = len > 1e-4f ? forward / len : Vec3(0, 0, 1);
    const Vec3 right(forward.z, 0.0f, -forward.x);
    Vec3 dir = right * axes.x + forward * axes.y;
    const float push = glm::length(dir);
    // Diagonal axes (1, 1) shrink from length 1.41 to 1, while a half push stays at half.
    if (push > 1.0f) dir /= push;
    return dir;
}

float headingOf(Vec3 direction) {
    float h = glm::degrees(std::atan2(direction.x, direction.z));
    if (h < 0.0f) h += 360.0f;
    return h;
}

float turnToward(float current, float target, float maxStep) {
    // Takes the short way round: from 350 to 10 the difference is -340, which becomes +20, so a
    // step of 5 gives 355.
    float diff = std::fmod(target - current, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    const float step = glm::clamp(diff, -maxStep, maxStep);
    float h = std::fmod(current + step, 360.0f);
    if (h < 0.0f) h += 360.0f;
    return h;
}

Vec3 approach(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < 1e-6f) return target;
    return current + d * (maxDelta / len);
}

Vec3 alongGround(Vec3 flatVelocity, Vec3 normal) {
    // Rise so the velocity lies in the plane: n . (v + up * y) = 0.
    if (normal.y < 1e-3f) return flatVelocity;
    // The flat speed is kept, not the total: 4 along z on normal (0, 0.8, -0.6) rises by 3.
    const float rise = -(normal.x * flatVelocity.x + normal.z * flatVelocity.z) / normal.y;
    return Vec3(flatVelocity.x, rise, flatVelocity.z);
}

bool walkable(Vec3 normal, float maxSlope) { return normal.y >= std::cos(glm::radians(maxSlope)) - 1e-5f; }

float jumpSpeed(float height, float g) { return std::sqrt(2.0f * glm::max(g, 0.0f) * glm::max(height, 0.0f)); }

float restingLift(float radius, Vec3 normal) {
    if (normal.y < 1e-3f) return 0.0f;
    // A ball on a slope has its centre radius / normal.y above the ground straight below it;
    // radius 0.5 at 60 degrees leaves a gap of 0.5.
    return radius * (1.0f / normal.y - 1.0f);
}

}
