/*
 * Builds view and projection matrices for a frame's camera, either from a position and rotation or
 * from an eye and a target.
 */
#include "platform/render/RenderList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace trelm {

RenderCamera RenderCamera::perspective(Vec3 position, Quat rotation, float fovYDegrees, float aspect,
                                       float nearPlane, float farPlane) {
    RenderCamera c;
    // Rotation applies first, then translation; the view is the inverse of this placement.
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    c.view = glm::inverse(world);
    c.projection = glm::perspective(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
    return c;
}

RenderCamera RenderCamera::lookAt(Vec3 eye, Vec3 target, float fovYDegrees, float aspect, float nearPlane,
                                  float farPlane) {
    RenderCamera c;
    // The line of sight must not be vertical, as no sideways axis can be derived from a parallel
    // up vector.
    c.view = glm::lookAt(eye, target, Vec3(0, 1, 0));
    c.projection = glm::perspective(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
    return c;
}

Vec3 RenderCamera::position() const { return Vec3(glm::inverse(view)[3]); }

}
