#pragma once
// Wheels for a Rigidbody: each wheel is a ray cast down from its connection point every physics
// step; where it meets a solid collider a spring holds the body up and the tyre pushes it along
// (engine), holds it back (brake) and keeps it from sliding sideways. The body's own colliders
// still collide as usual, so the chassis box should ride clear of the ground. Rays ignore
// triggers and the body itself.
//
// Sits on the Rigidbody's object; the body's frame is +X right, +Y up, +Z forward. Forces and
// steering set here act from the next physics step and hold until changed. Contacts and wheel
// poses are those of the last step (the rest pose before the first). A kinematic or disabled
// body leaves the wheels idle.
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Script.h"
#include "platform/physics/VehicleWheel.h"

namespace trelm {

class BulletSpace;
class PhysicsWorld;

class RaycastVehicle : public ComponentType<RaycastVehicle, Component> {
public:
    static constexpr const char* kTypeName = "RaycastVehicle";
    // A clone takes the wheels and their inputs, not the simulation; it joins when enabled.
    static void declare(Declare<RaycastVehicle>& d) {
        d.value("wheels", &RaycastVehicle::wheels_);
        d.value("inputs", &RaycastVehicle::inputs_);
    }

    RaycastVehicle();
    ~RaycastVehicle() override;

    // Adds a wheel and returns its index (wheels keep the order they were added in).
    int addWheel(const WheelSettings& settings);
    // Replaces a wheel's settings; its spin and contact start over.
    void setWheel(int wheel, const WheelSettings& settings);
    int wheelCount() const { return static_cast<int>(wheels_.size()); }
    // A wheel's settings. Every per-wheel call raises a content error for an index past the end.
    const WheelSettings& wheel(int wheel) const;

    // Drive at the contact patch in newtons; negative drives backwards. Acts only while nonzero,
    // and a wheel with engine force ignores its brake.
    void setEngineForce(int wheel, float newtons);
    float engineForce(int wheel) const;
    // Brake force in newtons (0 rolls freely); holds a stopped vehicle still.
    void setBrake(int wheel, float newtons);
    float brake(int wheel) const;
    // Steering angle in degrees about the body's up axis; positive turns towards +X (right).
    void setSteering(int wheel, float degrees);
    float steering(int wheel) const;

    // What the wheel touched in the last step.
    WheelContact contact(int wheel) const;
    // Number of wheels on the ground in the last step.
    int wheelsOnGround() const;
    // World position of the wheel centre, and its rotation (steering and spin included), for
    // drawing: a wheel model with its axle along X at rest follows these exactly.
    Vec3 wheelPosition(int wheel) const;
    Quat wheelRotation(int wheel) const;
    // How far the wheel has rolled, radians in [-pi, pi), positive rolling forwards.
    float wheelSpin(int wheel) const;
    // Speed along the body's forward axis, m/s (negative when rolling backwards).
    float forwardSpeed() const;

    // Joins the physics world (the world is made on first use).
    void onEnable() override;
    // Leaves it at once.
    void onDisable() override;

private:
    friend class PhysicsWorld;
    struct Sim;
    // Runtime state: Bullet's side of the vehicle. A copy of the component starts without it.
    class SimSlot {
    public:
        SimSlot();
        ~SimSlot();
        SimSlot(const SimSlot&);
        SimSlot& operator=(const SimSlot&) = delete;
        Sim* get() const { return sim_.get(); }
        Sim* operator->() const { return sim_.get(); }
        Sim& operator*() const { return *sim_; }

    private:
        std::unique_ptr<Sim> sim_;
    };
    struct Inputs {
        float engineN = 0;
        float brakeN = 0;
        float steerRad = 0;
    };

    // Around each step: builds, rebuilds or drops the Bullet side, hands it the inputs and lets
    // it push; then reads where the wheels ended up.
    void beforeStep(BulletSpace& space, float dt);
    void afterStep();
    // Takes the Bullet side out of the world.
    void leave();
    // The world is going away: leave it and never call it again.
    void forgetWorld();
    const Inputs& inputs(int wheel) const;
    Inputs& inputs(int wheel);
    void inputsChanged();
    Vec3 restCentre(int wheel) const;

    std::vector<WheelSettings> wheels_;
    std::vector<Inputs> inputs_;
    SimSlot sim_;
};

}
