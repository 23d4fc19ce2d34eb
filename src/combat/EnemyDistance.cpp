/*
 * Measures the straight-line distance to the player's body at each update and switches the
 * launcher found at start on or off by it.
 */
#include "combat/EnemyDistance.h"

#include "platform/core/Engine.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "state/LevelEvents.h"

namespace trelm {

void EnemyDistance::declare(Declare<EnemyDistance>& d) {
    d.field("dist", &EnemyDistance::dist);
    d.field("wp", &EnemyDistance::wp);
}

void EnemyDistance::start() { wp = gameObject().getComponentInChildren<WeaponLauncher>(); }

void EnemyDistance::update() {
    // Outside a level (no controller) nothing is measured, as with no body.
    if (const GameObject* player = engine().service<LevelEvents>().player())
        dist = glm::length(player->transform().position() - gameObject().transform().position());
    // Runs even when nothing was measured, so the last distance keeps deciding. At exactly 50 m
    // the launcher is off.
    if (WeaponLauncher* launcher = wp.get()) launcher->setEnabled(dist < kArmedWithinMetres);
}

}
