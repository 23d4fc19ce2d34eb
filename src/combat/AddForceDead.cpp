#include "combat/AddForceDead.h"

#include "gameplay/WeaponLauncherHolder.h"
#include "platform/core/Engine.h"
#include "platform/packages/weapons/WeaponLauncher.h"
#include "platform/physics/Rigidbody.h"
#include "state/LevelEvents.h"

namespace trelm {

void AddForceDead::start() {
    // The throw does not wait on the report: a wreck flies even where no level listens.
    // The wreck stands for the enemy it replaced; who shot it down is not known here.
    LevelEvents& level = engine().service<LevelEvents>();
    engine().guarded(*this, "start", [&] { level.kill({nullptr, &gameObject()}); });
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->addForce(Vec3(0, kThrowNewtons, 0));
    // The lock on the enemy just shot down is let go; a lock-on zone takes it up again.
    if (const GameObject* body = level.player())
        if (const WeaponLauncherHolder* holder = WeaponLauncherHolder::of(*body))
            if (WeaponLauncher* wp = holder->heldLauncher()) wp->seeking = false;
}

}
