/*
 * Both trigger callbacks go through setSeeking, which uses the collider only as a signal: the flag
 * it writes belongs to the launcher held by the body that LevelEvents reports, even when a
 * different tagged object crossed the zone.
 */
#include "gameplay/PlayerCheck.h"

#include "gameplay/GameplayNames.h"
#include "gameplay/WeaponLauncherHolder.h"
#include "platform/core/Engine.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/physics/Collider.h"
#include "state/LevelEvents.h"

namespace trelm {

void PlayerCheck::onTriggerStay(Collider& other) { setSeeking(other, true); }

void PlayerCheck::onTriggerExit(Collider& other) { setSeeking(other, false); }

void PlayerCheck::setSeeking(const Collider& other, bool on) {
    if (!other.gameObject().compareTag(tags::Player)) return;
    // The body the player controls now, whichever "Player" object came through.
    const GameObject* body = engine().service<LevelEvents>().player();
    // No body, no holder and no held launcher each end the call without effect.
    if (!body) return;
    if (const WeaponLauncherHolder* holder = WeaponLauncherHolder::of(*body))
        if (WeaponLauncher* wp = holder->heldLauncher()) wp->seeking = on;
}

}
