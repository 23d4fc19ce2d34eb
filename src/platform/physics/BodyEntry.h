#pragma once
// The simulation side of one registered Rigidbody (internal to physics). It watches the body's
// transform, so script moves reach the simulation without every body being asked each step.
#include <memory>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ObjectPool.h"
#include "platform/physics/ScriptCache.h"
#include "platform/physics/ShapeBuilder.h"

namespace trelm {

class Rigidbody;
struct ColliderEntry;

struct BodyEntry : TransformWatch {
    // What writing poses back reads of every body each step comes first.
    ObjectPool<btRigidBody>::Ptr body;     // made in the registry's pool
    btVector3 centerOfMass{0, 0, 0};       // in the object's frame, world units
    bool inSpace = false;
    bool partsDirty = true;                // rebuild shape and mass properties
    bool queued = false;                   // waiting in the registry's rebuild queue
    bool posePending = false;              // a script moved it: push the pose into the body
    bool direct = false;                   // the body uses solids[0]'s shape itself
    int id = 0;  // shared with its trigger objects, which must never pair with it
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    std::vector<ColliderEntry*> solids;    // by collider sequence; compound child i is solids[i]
    std::vector<ColliderEntry*> triggers;  // by collider sequence; each has its own object
    std::vector<BuiltShape> retired;       // shapes the body may still point at until rebuilt
    btVector3 unitInertia{1, 1, 1};        // inertia per kilogram
    Vec3 scale{1.0f};
    btVector3 velocityBefore{0, 0, 0};     // linear velocity before the last step
    ScriptCache scripts;                   // of the Rigidbody's object
};

}
