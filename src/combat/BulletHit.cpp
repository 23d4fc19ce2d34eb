/*
 * Filters collisions by the other object's tag and logs the enemy ones; a contact without an
 * object is skipped.
 */
#include "combat/BulletHit.h"

#include "gameplay/GameplayNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collision.h"

namespace trelm {

void BulletHit::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag(tags::Enemy)) log().info("Yess Enemy");
}

}
