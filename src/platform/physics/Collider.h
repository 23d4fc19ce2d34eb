#pragma once
// Base of the collider components. A collider under a Rigidbody (on its object or a child) is part
// of that body; one with no Rigidbody above it is static and follows its transform when moved.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Declare.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"

namespace trelm {

class PhysicsWorld;
class Rigidbody;
struct ColliderEntry;

class Collider : public Component {
public:
    ~Collider() override;

    // Whether this collider only reports overlaps (onTrigger*) instead of pushing back.
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    // Surface friction, 0 (ice) to 1; two surfaces combine as the geometric mean.
    float friction() const { return friction_; }
    void setFriction(float f);
    // Bounciness, 0 (none) to 1; combined like friction.
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    // The Rigidbody this collider moves with, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider as its transforms place it now.
    virtual Bounds bounds() const = 0;
    // The geometry in the collider object's local space.
    virtual ColliderShape shape() const = 0;
    // (Queries and callbacks list colliders by their sequence(), so their order is stable.)

    // Joins the simulation (the world is made on first use).
    void onEnable() override;
    // Leaves it at once; a collider in trigger pairs ends them first.
    void onDisable() override;

    // The settings every collider shares; a copy is a new collider, registered nowhere.
    template <class T>
    static void declareBase(Declare<T>& d) {
        d.field("isTrigger", &Collider::isTrigger_);
        d.field("friction", &Collider::friction_);
        d.field("bounciness", &Collider::bounciness_);
    }

protected:
    Collider() = default;
    // Subclasses call this after changing their dimensions.
    void shapeChanged();

    bool isTrigger_ = false;

private:
    friend class CallbackRouter;
    friend class PhysicsWorld;
    friend class PhysicsRegistry;

    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    PhysicsWorld* world_ = nullptr;
    ColliderEntry* entry_ = nullptr;
};

}
