#include "gameplay/ParkingZone.h"

#include "gameplay/GameplayNames.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {
namespace {

// The object that stands for a collider: its body's, so a bus with several colliders counts once.
const GameObject& bodyOf(const Collider& c) {
    if (const Rigidbody* body = c.attachedRigidbody()) return body->gameObject();
    return c.gameObject();
}

}

void ParkingZone::declare(Declare<ParkingZone>& d) { d.field("bar", &ParkingZone::bar); }

void ParkingZone::onTriggerEnter(Collider& other) {
    if (bodyOf(other).compareTag(tags::Player)) bar->setActive(true);
}

void ParkingZone::onTriggerExit(Collider& other) {
    if (bodyOf(other).compareTag(tags::Player)) bar->setActive(false);
}

void ParkingZone::onDisable() {
    if (bar) bar->setActive(false);
}

}
