#pragma once
// Bullet's raycast vehicle on one registered body, and the ray test its wheels use (internal to
// physics).
//
// The world runs it just before each step rather than as an action inside it: an action pushes
// after the bodies have moved, so between steps a parked car would read its springs' push
// (g times the step, 0.7 km/h at 50 Hz) as velocity. Pushed first, the push and gravity cancel
// within the step and the body reads still.
#include <vector>

#include "platform/physics/BulletMath.h"
#include "platform/physics/VehicleWheel.h"

namespace trelm {

// Wheel rays see solid colliders only: not triggers (a wheel inside a trigger volume would
// lose the road behind it) and not the vehicle's own body or trigger objects. Boxes are met
// exactly by a slab test; other shapes go through Bullet's ray test.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld& world, const btRigidBody& chassis, int ownerId)
        : world_(world), chassis_(chassis), ownerId_(ownerId) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld& world_;
    const btRigidBody& chassis_;
    int ownerId_;
};

// What a wheel did in the last step, read between steps without touching Bullet.
struct WheelState {
    WheelContact contact;
    btTransform pose = btTransform::getIdentity();
    float spin = 0;
};

class VehicleAction : public btRaycastVehicle {
public:
    VehicleAction(btRigidBody& chassis, btCollisionWorld& world, int ownerId);

    // Adds a wheel whose connection point is `connection` in the chassis (centre-of-mass) frame.
    void addWheel(const WheelSettings& w, const btVector3& connection);
    // Brake forces in newtons per wheel; Bullet takes an impulse per step, made in each step.
    std::vector<float> brakeN;
    // After each step that moved the chassis.
    std::vector<WheelState> state;
    // Whether a step has filled `state`.
    bool stepped = false;

    // Before the step: casts the wheels' rays and pushes the chassis.
    void push(btScalar step);
    // After it: the wheels' poses on the chassis as the step left it.
    void place();

private:
    WheelRaycaster raycaster_;
    bool pushed_ = false;
};

}
