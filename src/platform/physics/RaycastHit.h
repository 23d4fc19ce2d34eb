#pragma once
// One hit of a ray query.
#include "platform/core/Math.h"

namespace trelm {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit collider's body, nullptr when static
    Vec3 point{0.0f};
    Vec3 normal{0.0f};               // surface normal at the hit, facing the ray
    float distance = 0.0f;           // from the ray origin
};

}
