#include "combat/AddForceDead.h"

#include "gameplay/TrelmPlay.h"
#include "gameplay/WeaponLauncherHolder.h"
#include "platform/core/Engine.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {

void AddForceDead::start() {
    // The throw does not wait on the report: a wreck flies even where no level listens.
    engine().guarded(*this, "start", [this] { TrelmPlay::trelmPlayScript(engine())->CheckForLevelComplete(); });
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->addForce(Vec3(0, kThrowNewtons, 0));
    // The lock on the enemy just shot down is let go; a lock-on zone takes it up again.
    const TrelmPlay* play = TrelmPlay::trelmPlayScript(engine()).get();
    if (const GameObject* body = play ? play->mainPlayer.get() : nullptr)
        if (const WeaponLauncherHolder* holder = WeaponLauncherHolder::of(*body))
            if (WeaponLauncher* wp = holder->heldLauncher()) wp->seeking = false;
}

}
