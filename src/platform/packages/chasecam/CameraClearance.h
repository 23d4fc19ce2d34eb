#pragma once
// Keeps a camera out of walls and the ground: how far it may go from a point on its body towards
// where it wants to be, through the physics layer.
#include "platform/core/Math.h"

namespace trelm {

class GameObject;
class PhysicsWorld;

struct ClearanceQuery {
    Vec3 from{0.0f};  // a point on or inside the body the camera follows
    Vec3 to{0.0f};    // where the camera wants to be
    float radiusMetres = 0.35f;  // the camera is a ball this big, so its near plane stays out of walls
    const GameObject* ignore = nullptr;  // the followed body: its own colliders and its children's
    bool ignoreMovingBodies = true;      // cars and crates passing by do not push the camera in
};

// The distance from `from` along the way to `to` at which the camera ball first touches a solid
// collider, less its radius and never below 0; the whole distance when nothing is in the way.
// Triggers never count. Four rays around the middle one stand in for the ball, so a thin post
// between two of them can slip through, but no wall or floor can.
float clearDistance(PhysicsWorld& world, const ClearanceQuery& query);

}
