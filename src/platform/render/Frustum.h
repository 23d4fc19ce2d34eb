#pragma once
// The six planes of a view-projection volume, for culling bounding spheres against it.
#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace trelm {

struct Frustum {
    // Planes as (normal, offset) with normals pointing inwards, normalised so distances are in world units.
    std::array<glm::vec4, 6> planes;

    explicit Frustum(const glm::mat4& viewProjection);
    // Whether a sphere lies wholly outside one of the planes (so cannot be seen).
    bool outside(glm::vec3 centre, float radius) const;
};

// A model-space bounding sphere (centre xyz, radius w) placed by `model`: the radius grows with the
// largest axis scale, so the sphere still holds a stretched mesh.
glm::vec4 placedSphere(const glm::mat4& model, glm::vec4 sphere);

}
