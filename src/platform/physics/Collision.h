#pragma once
// What a script's onCollisionEnter receives. Pointers stay valid for the callback only; keep a
// Ref<> to anything needed later.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/ContentError.h"
#include "platform/core/Math.h"

namespace trelm {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};  // from the other collider toward this one
    float separation = 0.0f;        // negative while the two interpenetrate
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* thisCollider = nullptr;  // which collider of the receiving side was hit
    Collider* collider = nullptr;      // the other side
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other side's body; nullptr for a static collider
    // The other side's velocity minus this side's, taken just before the step that made contact:
    // a ball landing on still ground sees it pointing up, along the normal.
    Vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;

    // Number of contact points.
    std::size_t contactCount() const { return contacts.size(); }
    // Contact point i; raises a content error past the end.
    const ContactPoint& contact(std::size_t i) const {
        if (i >= contacts.size()) throw ContentError("contact " + std::to_string(i) + " of " + std::to_string(contacts.size()));
        return contacts[i];
    }
};

}
