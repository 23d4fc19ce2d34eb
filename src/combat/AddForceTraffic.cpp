/*
 * Throws the wreck upward once as it starts; without a Rigidbody nothing happens.
 */
#include "combat/AddForceTraffic.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {

void AddForceTraffic::start() {
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->addForce(Vec3(0, kThrowNewtons, 0));
}

}
