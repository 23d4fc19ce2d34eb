#pragma once
// Where the sun's shadow map looks: an orthographic view along the light holding the sphere around
// the camera's view out to the shadow distance. The sphere's size does not change as the camera
// turns, and its centre moves in whole map texels, so shadow edges stand still while the camera
// moves instead of crawling.
#include <glm/mat4x4.hpp>

#include "platform/core/Math.h"
#include "platform/render/RenderList.h"

namespace trelm {

struct ShadowView {
    Vec3 light{0, -1, 0};    // the light's direction, normalised
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    Vec3 centre{0.0f};       // of the fitted sphere, before snapping
    float radius = 0.0f;
    float texelSize = 0.0f;  // world size of one map texel
    float depthRange = 0.0f; // world depth the map's 0..1 spans
};

// The shadow map's view for a perspective `camera` and a light travelling along `lightDirection`;
// `margin` metres more all round, so a camera moving less than that stays covered.
ShadowView fitShadowView(const RenderCamera& camera, Vec3 lightDirection, const ShadowSettings& settings,
                         float margin = 0.0f);
// A rectangle of texels, x and y from the map's lower left corner.
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;
};
// The texels of a `size`-texel square map that hold `area` (u0, v0, u1, v1 in map coordinates,
// 0..1), one texel more all round for the filtered lookups at its edge, clipped to the map. Empty
// (no width or no height) when the area is empty or lies off the map.
TexelRect texelRect(glm::vec4 area, int size);
// The smallest rectangle holding both (an empty one adds nothing).
TexelRect unite(const TexelRect& a, const TexelRect& b);
// Whether the two share a texel.
bool overlaps(const TexelRect& a, const TexelRect& b);
// Whether a map drawn for `outer` holds everything one drawn for `inner` would (same light, the
// inner sphere inside the outer one).
bool covers(const ShadowView& outer, const ShadowView& inner);

}
