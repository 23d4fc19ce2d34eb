#pragma once
// A simulated body. Its colliders are the ones on its object and on children with no nearer
// Rigidbody; together they form one compound shape. Forces act on the next physics step.
#include <cstdint>

#include "platform/core/Script.h"
#include "platform/core/Math.h"

namespace trelm {

class PhysicsWorld;
struct BodyEntry;

enum class ForceMode {
    Force,           // newtons, spread over the next step
    Acceleration,    // like Force but ignores mass
    Impulse,         // newton-seconds, applied at once
    VelocityChange,  // like Impulse but ignores mass
};

// Axes a body may not move along or turn about (world axes).
enum RigidbodyConstraints : std::uint32_t {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody : public ComponentType<Rigidbody, Component> {
public:
    static constexpr const char* kTypeName = "Rigidbody";
    static void declare(Declare<Rigidbody>& d);

    Rigidbody() = default;
    ~Rigidbody() override;

    // Mass in kilograms.
    float mass() const { return mass_; }
    void setMass(float kg);
    // Linear drag: each step the velocity is divided by (1 + step * drag).
    float drag() const { return drag_; }
    void setDrag(float d);
    // Like drag, for spin.
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    // Whether gravity pulls the body.
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    // A kinematic body ignores forces and gravity and moves only when its transform is moved.
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    // Frozen axes, a RigidbodyConstraints bit set.
    std::uint32_t constraints() const { return constraints_; }
    void setConstraints(std::uint32_t flags);
    // Whether all three rotation axes are frozen.
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
    void setFreezeRotation(bool on);
    // Mass-normalised kinetic energy below which the body may fall asleep (0: never).
    float sleepThreshold() const { return sleepThreshold_; }
    void setSleepThreshold(float e);

    // Velocity in world space.
    Vec3 velocity() const;
    void setVelocity(Vec3 v);
    // Angular velocity in radians per second, world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 w);
    // Velocity of the body at a world point (spin included).
    Vec3 pointVelocity(Vec3 worldPoint) const;

    // Pushes the body through its centre of mass.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Pushes along the body's own axes.
    void addRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Turns the body about world axes.
    void addTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Turns the body about its own axes.
    void addRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    // Pushes at a world point, so the body also turns.
    void addForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);
    // Pushes away from `centre` lowered by `upwardsModifier`, by force * (1 - distance / radius)
    // where distance runs from `centre` to the centre of mass; nothing at or beyond the radius
    // (radius 0: full force at any distance).
    void addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Centre of mass in the object's local space (automatic from the colliders until set).
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local);
    // Goes back to the automatic centre of mass.
    void resetCenterOfMass();
    // Centre of mass in world space.
    Vec3 worldCenterOfMass() const;

    // Whether the simulation has put the body to sleep.
    bool isSleeping() const;
    // Puts the body to sleep until something touches or pushes it.
    void sleep();
    // Wakes the body.
    void wakeUp();

    // World position and rotation of the body's object.
    Vec3 position() const;
    Quat rotation() const;

    // Joins the simulation (the world is made on first use).
    void onEnable() override;
    // Leaves it at once; its colliders turn static until another body takes them.
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsRegistry;

    // Brings the body's Bullet state up to date before it is read or pushed.
    BodyEntry* live() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    std::uint32_t constraints_ = kFreezeNone;
    float sleepThreshold_ = 0.005f;
    bool explicitCenter_ = false;
    Vec3 center_{0.0f};
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    PhysicsWorld* world_ = nullptr;
    BodyEntry* entry_ = nullptr;
};

}
