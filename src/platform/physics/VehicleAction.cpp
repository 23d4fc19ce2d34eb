#include "platform/physics/VehicleAction.h"

#include "platform/physics/ExactRay.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/BulletSpace.h"

namespace trelm {
namespace {

// Bullet clips the spring at this force; a loaded bus wheel needs far more than its default.
constexpr float kMaxSuspensionForceN = 1e8f;
constexpr float kTwoPi = 6.28318530718f;

}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    struct Nearest : btBroadphaseRayCallback {
        Nearest(const btVector3& from, const btVector3& to, const btCollisionObject& self, int owner)
            : from(from), to(to), self(self), owner(owner) {
            const btVector3 dir = (to - from).normalized();
            for (int i = 0; i < 3; ++i) {
                m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
                m_signs[i] = m_rayDirectionInverse[i] < 0;
            }
            m_lambda_max = dir.dot(to - from);
        }
        bool wanted(const btCollisionObject& o) const {
            if (&o == &self || o.getUserIndex() == kOwnerNone) return false;
            if (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
            return owner == 0 || o.getUserIndex2() != owner;
        }
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!wanted(*o)) return true;
            const btCollisionShape* shape = o->getCollisionShape();
            btScalar f = 1;
            btVector3 n;
            // Boxes, spheres and capsules (grounds, roads, kerbs) are met exactly and cheaply.
            if (hasExactRay(*shape)) {
                if (!exactRayEntry(*shape, o->getWorldTransform(), from, to, f, n)) return true;
            } else {
                btCollisionWorld::ClosestRayResultCallback one(from, to);
                one.m_closestHitFraction = fraction;
                // Bullet's default ray against a convex shape strays by centimetres on large
                // shapes, enough to make a parked bus shake; this one holds.
                one.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
                btCollisionWorld::rayTestSingle(translation(from), translation(to), o, shape, o->getWorldTransform(), one);
                if (!one.hasHit()) return true;
                f = one.m_closestHitFraction;
                n = one.m_hitNormalWorld;
            }
            if (f >= fraction) return true;
            fraction = f;
            normal = n;
            hit = o;
            return true;
        }
        btVector3 from, to;
        const btCollisionObject& self;
        int owner;
        btScalar fraction = 1;
        btVector3 normal{0, 1, 0};
        const btCollisionObject* hit = nullptr;
    } ray(from, to, chassis_, ownerId_);
    world_.getBroadphase()->rayTest(from, to, ray);
    if (!ray.hit) return nullptr;
    result.m_hitPointInWorld = from.lerp(to, ray.fraction);
    result.m_hitNormalInWorld = ray.normal.fuzzyZero() ? btVector3(0, 1, 0) : ray.normal.normalized();
    result.m_distFraction = ray.fraction;
    // Bullet only checks for non-null; every wheel pushes against a fixed ground.
    return const_cast<btCollisionObject*>(ray.hit);
}

VehicleAction::VehicleAction(btRigidBody& chassis, btCollisionWorld& world, int ownerId)
    : btRaycastVehicle(btVehicleTuning(), &chassis, &raycaster_), raycaster_(world, chassis, ownerId) {
    setCoordinateSystem(0, 1, 2);
}

void VehicleAction::addWheel(const WheelSettings& w, const btVector3& connection) {
    btVehicleTuning t;
    t.m_suspensionStiffness = w.suspensionStiffness;
    t.m_suspensionCompression = w.dampingCompression;
    t.m_suspensionDamping = w.dampingRelaxation;
    t.m_maxSuspensionTravelCm = w.suspensionTravel * 100.0f;
    t.m_frictionSlip = w.frictionSlip;
    t.m_maxSuspensionForce = kMaxSuspensionForceN;
    // Axle along -X makes the wheel's frame the body's own at zero steering and spin.
    btWheelInfo& info = btRaycastVehicle::addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                                   w.suspensionRestLength, w.radius, t, w.steered);
    info.m_rollInfluence = w.rollInfluence;
    brakeN.push_back(0.0f);
    WheelState s;
    updateWheelTransform(getNumWheels() - 1, false);
    s.pose = info.m_worldTransform;
    state.push_back(s);
}

void VehicleAction::push(btScalar step) {
    // A sleeping chassis does not move, yet would gather every step's spring push as velocity
    // and jump when woken; its wheels keep what they last saw.
    pushed_ = getRigidBody()->isActive();
    if (!pushed_) return;
    for (int i = 0; i < getNumWheels(); ++i) getWheelInfo(i).m_brake = brakeN[static_cast<std::size_t>(i)] * step;
    updateVehicle(step);
    for (int i = 0; i < getNumWheels(); ++i) {
        btWheelInfo& w = getWheelInfo(i);
        WheelState& s = state[static_cast<std::size_t>(i)];
        const auto& ray = w.m_raycastInfo;
        s.contact.onGround = ray.m_isInContact;
        s.contact.point = toVec3(ray.m_contactPointWS);
        s.contact.normal = toVec3(ray.m_contactNormalWS);
        s.contact.suspensionLength = ray.m_suspensionLength;
        s.contact.suspensionForceN = ray.m_isInContact ? w.m_wheelsSuspensionForce : 0.0f;
        s.contact.skid = ray.m_isInContact ? 1.0f - w.m_skidInfo : 0.0f;
        // The angle only grows with distance; keeping it small keeps it exact.
        w.m_rotation = std::remainder(w.m_rotation, kTwoPi);
        s.spin = w.m_rotation;
    }
}

void VehicleAction::place() {
    if (!pushed_) return;
    for (int i = 0; i < getNumWheels(); ++i) {
        // This clears Bullet's contact flag, which the next push sets again before reading it.
        updateWheelTransform(i, false);
        state[static_cast<std::size_t>(i)].pose = getWheelInfo(i).m_worldTransform;
    }
    stepped = true;
}

}
