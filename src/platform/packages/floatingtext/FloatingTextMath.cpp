/*
 * Works out a floating text's rise and fade from its age, and projects a world point to screen
 * pixels.
 */
#include "platform/packages/floatingtext/FloatingTextMath.h"

#include <algorithm>
#include <cmath>

namespace trelm {

FloatState floatAt(const FloatMotion& m, float age) {
    FloatState s;
    // Written as negations so that a NaN also ends the text.
    if (!(m.lifetimeSeconds > 0.0f) || !(age < m.lifetimeSeconds)) {
        s.rise = m.riseUnits;
        s.alpha = 0.0f;
        s.done = true;
        return s;
    }
    const float t = std::clamp(age / m.lifetimeSeconds, 0.0f, 1.0f);
    s.rise = m.riseUnits * (1.0f - (1.0f - t) * (1.0f - t));  // eases out: quick off the mark
    const float fadeFrom = std::clamp(m.fadeStartShare, 0.0f, 1.0f);
    // With a share of 0.4, t = 0.7 gives 0.5; a share of 1 never reaches the division, as t is at
    // most 1.
    s.alpha = t <= fadeFrom ? 1.0f : 1.0f - (t - fadeFrom) / (1.0f - fadeFrom);
    return s;
}

std::optional<Vec2> worldToScreen(const ScreenCamera& c, Vec3 point) {
    const Vec3 local = glm::inverse(c.rotation) * (point - c.position);  // +Z ahead, +X right, +Y up
    if (!(local.z >= c.nearClip) || c.screenPixels.x <= 0.0f || c.screenPixels.y <= 0.0f) return std::nullopt;
    const float f = 1.0f / std::tan(glm::radians(c.fieldOfViewDeg) * 0.5f);
    const float aspect = c.screenPixels.x / c.screenPixels.y;
    const Vec2 ndc(local.x * f / (aspect * local.z), local.y * f / local.z);
    // Pixels count down from the top, so y is flipped: ndc (0, 0) lands at (640, 360) on 1280 by
    // 720.
    return Vec2((ndc.x * 0.5f + 0.5f) * c.screenPixels.x, (0.5f - ndc.y * 0.5f) * c.screenPixels.y);
}

}
