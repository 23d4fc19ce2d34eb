/*
 * Composes a part's pose: scale applies first, then rotation, then translation to the pivot.
 */
#include "scenes/models/ModelPart.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace trelm {

glm::mat4 ModelPart::localMatrix() const {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

}
