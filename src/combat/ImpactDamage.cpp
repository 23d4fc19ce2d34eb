/*
 * Turns the closing speed of a collision into whole damage points. A contact has to pass the tag
 * test, the speed test and the quiet time, in that order, before the DamageManager on the same
 * object is told.
 */
#include "combat/ImpactDamage.h"

#include <algorithm>
#include <cmath>

#include "combat/DamageManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"

namespace trelm {

void ImpactDamage::declare(Declare<ImpactDamage>& d) {
    d.value("hazardTags", &ImpactDamage::hazardTags);
    d.field("safeMetresPerSecond", &ImpactDamage::safeMetresPerSecond);
    d.field("damagePerMetrePerSecond", &ImpactDamage::damagePerMetrePerSecond);
    d.field("quietSeconds", &ImpactDamage::quietSeconds);
}

int ImpactDamage::damageFor(float approach) const {
    // With the defaults, 10 m/s is 2 over the safe 8 and gives 140; an excess that rounds to 0
    // counts as no crash.
    const float over = approach - safeMetresPerSecond;
    return over > 0 ? static_cast<int>(std::lround(over * damagePerMetrePerSecond)) : 0;
}

void ImpactDamage::onCollisionEnter(const Collision& collision) {
    if (!collision.gameObject) return;
    const std::string& tag = collision.gameObject->tag();
    if (std::find(hazardTags.begin(), hazardTags.end(), tag) == hazardTags.end()) return;
    // How fast the two closed along the normal: the other side's velocity relative to this one
    // points back at this body in a head-on hit.
    float approach = glm::length(collision.relativeVelocity);
    // Only the first contact's normal is used, and its sign does not matter. Without contacts the
    // full relative speed stands.
    if (!collision.contacts.empty()) approach = std::abs(glm::dot(collision.relativeVelocity, collision.contacts.front().normal));
    const int damage = damageFor(approach);
    if (damage <= 0) return;
    const double now = engine().time().time();
    // Tested after the damage, so a harmless touch does not start the quiet time and hide a real
    // crash just after it.
    if (now - lastCrash_ < quietSeconds) return;
    lastCrash_ = now;
    if (auto* health = gameObject().getComponent<DamageManager>()) health->ApplyDamage(damage, collision.gameObject);
}

}
