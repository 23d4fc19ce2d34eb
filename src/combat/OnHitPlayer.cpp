/*
 * Narrows collisions down to those with an object tagged as the player, then plays a random sound
 * at its own position and passes the damage on.
 */
#include "combat/OnHitPlayer.h"

#include "combat/DamageManager.h"
#include "gameplay/GameplayNames.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {

void OnHitPlayer::declare(Declare<OnHitPlayer>& d) {
    d.field("Damage", &OnHitPlayer::Damage);
    d.value("SoundOnHit", &OnHitPlayer::SoundOnHit);
}

void OnHitPlayer::onCollisionEnter(const Collision& collision) {
    // The body's object is the vehicle, whatever child collider was touched.
    GameObject* other = collision.rigidbody ? &collision.rigidbody->gameObject() : collision.gameObject;
    // The tag is tested on the body's object, so a tagged child collider under an untagged body
    // does not count.
    if (!other || !other->compareTag(tags::Player)) return;
    if (!SoundOnHit.empty()) {
        // The upper bound is left out of the draw, so three clips give an index from 0 to 2.
        const auto pick = static_cast<std::size_t>(random().range(0, static_cast<int>(SoundOnHit.size())));
        engine().service<Audio>().playClipAtPoint(SoundOnHit[pick], gameObject().transform().position());
    }
    if (auto* health = other->getComponent<DamageManager>()) health->ApplyDamage(Damage, other);
}

}
