#pragma once
// The simulation side of one registered Rigidbody (internal to physics).
#include <memory>
#include <vector>

#include "platform/physics/BulletMath.h"
#include "platform/physics/ChainStamp.h"
#include "platform/physics/ScriptCache.h"
#include "platform/physics/ShapeBuilder.h"

namespace trelm {

class Rigidbody;
struct ColliderEntry;

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    int id = 0;  // shared with its trigger objects, which must never pair with it
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderEntry*> solids;    // by collider sequence; compound child i is solids[i]
    std::vector<ColliderEntry*> triggers;  // by collider sequence; each has its own object
    std::vector<BuiltShape> retired;       // shapes the body may still point at until rebuilt
    bool partsDirty = true;                // rebuild shape and mass properties
    bool moved = false;                    // a script moved the transform
    bool direct = false;                   // the body uses solids[0]'s shape itself
    bool inSpace = false;
    btVector3 centerOfMass{0, 0, 0};       // in the object's frame, world units
    btVector3 unitInertia{1, 1, 1};        // inertia per kilogram
    Vec3 scale{1.0f};
    ChainStamp stamp;
    btVector3 velocityBefore{0, 0, 0};     // linear velocity before the last step
    ScriptCache scripts;                   // of the Rigidbody's object
};

}
