/*
 * Fits an orthographic sun-shadow view to the part of the camera's view that receives shadows, and
 * does the texel arithmetic for updating parts of the map. fitShadowView() wraps the view slice in
 * a sphere and snaps the resulting light view to whole texels. covers() then tells whether a map
 * fitted earlier, usually with a margin, still serves a newer view. The rectangle functions turn
 * areas in map coordinates into texels, merge them and test them for overlap; a rectangle without
 * width or height counts as empty throughout. Nothing here keeps state between calls.
 */
#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace trelm {

ShadowView fitShadowView(const RenderCamera& camera, Vec3 lightDirection, const ShadowSettings& settings,
                         float margin) {
    const glm::mat4& p = camera.projection;
    // A perspective projection holds the half-angle tangents and the clip planes.
    const float tanX = 1.0f / p[0][0], tanY = 1.0f / p[1][1];
    // Solves the projection's two depth terms for the clip planes, which assumes a clip depth of
    // -1..1.
    const float nearClip = p[3][2] / (p[2][2] - 1.0f);
    const float farClip = p[3][2] / (p[2][2] + 1.0f);
    const float n = std::max(nearClip, 0.0f);
    // Keeping f at least 0.01 beyond n leaves a slice with some depth even when the shadow
    // distance is zero or lies before the near plane.
    const float f = std::max(std::min(settings.distance, farClip), n + 0.01f);

    // The smallest sphere around the view slice from n to f: its centre lies on the view axis,
    // as far from the near corners as from the far ones (or at the far plane, if that is nearer).
    const float k = tanX * tanX + tanY * tanY;
    // With n = 1, f = 50 and k = 0.5 this gives 38.25, and near and far corners are then both
    // about 37.26 away.
    const float along = std::min(0.5f * (f + n) * (1.0f + k), f);
    const float radius = std::max(std::sqrt((f - along) * (f - along) + f * f * k),
                                  std::sqrt((along - n) * (along - n) + n * n * k)) +
                         std::max(margin, 0.0f);
    const glm::mat4 toWorld = glm::inverse(camera.view);
    const Vec3 eye(toWorld[3]);
    const Vec3 forward = -glm::normalize(Vec3(toWorld[2]));

    ShadowView s;
    s.centre = eye + forward * along;
    s.radius = radius;
    const int size = std::max(settings.mapSize, 1);
    s.texelSize = 2.0f * radius / static_cast<float>(size);

    const Vec3 dir = glm::length(lightDirection) > 0.0f ? glm::normalize(lightDirection) : Vec3(0, -1, 0);
    s.light = dir;
    // lookAt() needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light takes Z instead of Y.
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // Rotation only, so the centre's light-space position is what moves, and it moves in texels.
    s.view = glm::lookAt(Vec3(0.0f), dir, up);
    const Vec3 c(s.view * glm::vec4(s.centre, 1.0f));
    // With texels of 0.05, a centre at 1.23 snaps to 1.25. The shift is at most half a texel per
    // axis.
    const float cx = std::round(c.x / s.texelSize) * s.texelSize;
    const float cy = std::round(c.y / s.texelSize) * s.texelSize;
    const float depth = std::round(-c.z / s.texelSize) * s.texelSize;
    const float reach = std::max(settings.casterReach, 0.0f);
    // The near side is pulled towards the light by `reach`, so casters outside the sphere can
    // still shade what is in it.
    s.projection = glm::ortho(cx - radius, cx + radius, cy - radius, cy + radius, depth - radius - reach, depth + radius);
    s.viewProjection = s.projection * s.view;
    s.depthRange = 2.0f * radius + reach;
    return s;
}

bool covers(const ShadowView& outer, const ShadowView& inner) {
    // The extra outer texel absorbs the shift from snapping, since both centres are stored
    // unsnapped.
    return glm::dot(outer.light, inner.light) > 0.99999f &&
           glm::length(inner.centre - outer.centre) + inner.radius + outer.texelSize <= outer.radius;
}

TexelRect texelRect(glm::vec4 area, int size) {
    TexelRect r;
    // The comparisons are negated so that a NaN edge also yields the empty rectangle.
    if (size <= 0 || !(area.x <= area.z) || !(area.y <= area.w)) return r;
    const float n = static_cast<float>(size);
    // Clamping comes before the cast because converting an out-of-range float to int is undefined.
    // For size 8, 0.25..0.5 becomes texels 1 up to 5, a width of 4.
    const auto lower = [&](float v) { return static_cast<int>(std::clamp(std::floor(v * n) - 1.0f, 0.0f, n)); };
    const auto upper = [&](float v) { return static_cast<int>(std::clamp(std::ceil(v * n) + 1.0f, 0.0f, n)); };
    r.x = lower(area.x);
    r.y = lower(area.y);
    r.width = std::max(0, upper(area.z) - r.x);
    r.height = std::max(0, upper(area.w) - r.y);
    return r.width > 0 && r.height > 0 ? r : TexelRect{};
}

TexelRect unite(const TexelRect& a, const TexelRect& b) {
    // Without these checks an empty rectangle at 0, 0 would stretch the result to the map's
    // corner.
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    TexelRect r;
    r.x = std::min(a.x, b.x);
    r.y = std::min(a.y, b.y);
    r.width = std::max(a.x + a.width, b.x + b.width) - r.x;
    r.height = std::max(a.y + a.height, b.y + b.height) - r.y;
    return r;
}

bool overlaps(const TexelRect& a, const TexelRect& b) {
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.x + b.width && b.x < a.x + a.width &&
           a.y < b.y + b.height && b.y < a.y + a.height;
}

}
