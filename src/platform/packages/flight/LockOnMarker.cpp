/*
 * Draws a spinning, pulsing ring over the object the current player's weapons are locked onto.
 * start builds the ring once as a hidden child; each lateUpdate then looks the lock up afresh,
 * records it in marked_ and shows, places or hides the ring to match.
 */
#include "platform/packages/flight/LockOnMarker.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/packages/flight/CombatHooks.h"
#include "platform/packages/flight/EffectAssets.h"
#include "platform/packages/flight/Projectile.h"
#include "platform/packages/flight/WeaponLauncher.h"
#include "platform/render/SpriteRenderer.h"

namespace trelm {

void LockOnMarker::declare(Declare<LockOnMarker>& d) {
    d.field("color", &LockOnMarker::color);
    d.field("sizeMetres", &LockOnMarker::sizeMetres);
    d.runtime(&LockOnMarker::sprite_);
    d.runtime(&LockOnMarker::marked_);
}

void LockOnMarker::start() {
    GameObject& s = engine().createObject("LockRing", &gameObject());
    auto& r = s.addComponent<SpriteRenderer>();
    r.texture = engine().service<EffectAssets>().lockRing;
    r.color = color;
    r.size = Vec2(sizeMetres);
    r.additive = true;
    s.setActive(false);
    sprite_ = &s;
}

void LockOnMarker::lateUpdate() {
    GameObject* s = sprite_.get();
    if (!s) return;
    GameObject* target = nullptr;
    // The first launcher in component order that holds a lock wins; with no player or no lock the
    // target stays null and the ring is hidden below.
    if (const GameObject* player = engine().service<CombatHooks>().currentPlayer())
        for (const WeaponLauncher* w : player->getComponentsInChildren<WeaponLauncher>())
            if (GameObject* locked = w->lockedTarget().get()) {
                target = locked;
                break;
            }
    marked_ = target;
    s->setActive(target != nullptr);
    if (!target) return;
    const float t = static_cast<float>(time().time());
    s->transform().setPosition(aimPoint(*target));
    // The scale swings between 0.92 and 1.08 about every 0.79 s, while the turn below makes a full
    // circle in 4 s.
    s->transform().setLocalScale(Vec3(1.0f + 0.08f * std::sin(t * 8.0f)));
    s->transform().setRotation(quatFromEuler(Vec3(0, 0, t * 90.0f)));
}

}
