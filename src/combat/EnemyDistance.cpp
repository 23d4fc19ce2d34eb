#include "combat/EnemyDistance.h"

#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/packages/weapons/WeaponLauncher.h"

namespace trelm {

void EnemyDistance::declare(Declare<EnemyDistance>& d) {
    d.field("dist", &EnemyDistance::dist);
    d.field("wp", &EnemyDistance::wp);
}

void EnemyDistance::start() { wp = gameObject().getComponentInChildren<WeaponLauncher>(); }

void EnemyDistance::update() {
    // Outside a level (no controller) nothing is measured, as with no body.
    if (const TrelmPlay* play = TrelmPlay::trelmPlayScript(engine()).get())
        if (const GameObject* player = play->mainPlayer.get())
            dist = glm::length(player->transform().position() - gameObject().transform().position());
    if (WeaponLauncher* launcher = wp.get()) launcher->setEnabled(dist < kArmedWithinMetres);
}

}
