#pragma once
// The simulation side of one registered collider (internal to physics). Unless it sits on its
// body's own object (which the body watches), it watches the collider's transform, so a step
// hears of the colliders that moved instead of asking them all.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ChainStamp.h"
#include "platform/physics/ScriptCache.h"
#include "platform/physics/ShapeBuilder.h"

namespace trelm {

class Collider;
class GameObject;
struct BodyEntry;

// What contact collection needs of a collider, kept in one dense table (indexed by the Bullet
// object's third user index) so a step's manifolds resolve without visiting the entries.
struct ColliderRef {
    Collider* collider = nullptr;
    std::uint64_t sequence = 0;
    bool trigger = false;
};

struct ColliderEntry : TransformWatch {
    Collider* collider = nullptr;
    std::size_t slot = 0;          // position in the registry's list
    int ref = -1;                  // its row in the registry's ColliderRef table
    BodyEntry* body = nullptr;     // the body it is part of; nullptr when static
    GameObject* bodyObject = nullptr;  // the body's object when it is not the collider's own
    bool trigger = false;          // the trigger flag it was placed with
    bool placed = false;           // owner resolved and present in Bullet (when it has a shape)
    bool ownerDirty = true;        // re-resolve which body it belongs to
    bool shapeDirty = true;        // rebuild the shape
    bool posePending = false;      // a static collider moved: push its pose into Bullet
    bool queued = false;           // waiting in the registry's placement queue
    BuiltShape shape;
    Vec3 scale{1.0f};              // world scale the shape was built for
    ChainStamp stamp;              // body parts: the chain below the body
    btTransform relative = btTransform::getIdentity();  // collider object in the body object's frame
    // Statics and triggers have an object of their own; solid body parts live in the body's shape.
    std::unique_ptr<btCollisionObject> object;
    ScriptCache scripts;           // of the collider's object
};

}
