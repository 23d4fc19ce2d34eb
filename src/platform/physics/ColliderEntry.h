#pragma once
// The simulation side of one registered collider (internal to physics).
#include <cstddef>
#include <memory>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ChainStamp.h"
#include "platform/physics/ScriptCache.h"
#include "platform/physics/ShapeBuilder.h"

namespace trelm {

class Collider;
struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    std::size_t slot = 0;          // position in the registry's list
    BodyEntry* body = nullptr;     // the body it is part of; nullptr when static
    bool trigger = false;          // the trigger flag it was placed with
    bool placed = false;           // owner resolved and present in Bullet (when it has a shape)
    bool ownerDirty = true;        // re-resolve which body it belongs to
    bool shapeDirty = true;        // rebuild the shape
    bool moved = false;            // a static collider whose transform moved
    BuiltShape shape;
    Vec3 scale{1.0f};              // world scale the shape was built for
    ChainStamp stamp;              // statics: whole chain; body parts: chain below the body
    btTransform relative = btTransform::getIdentity();  // collider object in the body object's frame
    // Statics and triggers have an object of their own; solid body parts live in the body's shape.
    std::unique_ptr<btCollisionObject> object;
    ScriptCache scripts;           // of the collider's object
};

}
