/*
 * Turns a view-projection matrix into six inward-facing planes and tests bounding spheres against
 * them. A model-space sphere goes through placedSphere first, since outside compares in the space
 * the planes were built for.
 */
#include "platform/render/Frustum.h"

#include <glm/geometric.hpp>

namespace trelm {

Frustum::Frustum(const glm::mat4& m) {
    // glm indexes by column first, so a row has to be gathered across the four columns.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is in view when -w <= x, y, z <= w in clip space, so each sum or difference of rows
    // is one of those inequalities written as a plane.
    planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : planes) {
        const float len = glm::length(glm::vec3(p));
        // Dividing all four components scales the offset along with the normal, leaving the plane
        // where it was.
        if (len > 0.0f) p /= len;
    }
}

glm::vec4 placedSphere(const glm::mat4& model, glm::vec4 sphere) {
    const glm::vec3 centre(model * glm::vec4(glm::vec3(sphere), 1.0f));
    const float scale = glm::max(glm::length(glm::vec3(model[0])),
                                 glm::max(glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))));
    return glm::vec4(centre, sphere.w * scale);
}

bool Frustum::outside(glm::vec3 centre, float radius) const {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
    return false;
}

}
