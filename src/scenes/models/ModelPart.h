#pragma once
// One separately placed piece of a model: its own mesh, pose and material slot.
#include <string>

#include <glm/mat4x4.hpp>

#include "platform/geometry/MeshData.h"

namespace trelm {

struct ModelPart {
    std::string name;
    std::string material;                 // slot name, see MaterialSlot
    Color color{1, 1, 1, 1};              // base colour; vertex colours tint it
    MeshData mesh;                        // in part space: the part's pivot is its origin
    Vec3 position{0.0f};                  // pivot relative to the model root
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1.0f};
    // Part whose pose this one copies (same pivot), e.g. a torso's glass follows "Body"; empty if none.
    std::string follows;
    // Part whose object this one hangs under once spawned (its pose stays given relative to the
    // model root); empty hangs it under the root. A bus's paint sits under its chassis, so
    // scripts find "Chassis/Body/Stickers" the way a dressed vehicle is laid out.
    std::string parent;

    // Returns the part-space to model-root transform.
    glm::mat4 localMatrix() const;
};

}
