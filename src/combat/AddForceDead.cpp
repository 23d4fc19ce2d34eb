#include "combat/AddForceDead.h"

#include "gameplay/TrelmPlay.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace trelm {

void AddForceDead::start() {
    // The throw does not wait on the report: a wreck flies even where no level listens.
    engine().guarded(*this, "start", [this] { TrelmPlay::trelmPlayScript(engine())->CheckForLevelComplete(); });
    if (auto* body = gameObject().getComponent<Rigidbody>()) body->addForce(Vec3(0, kThrowNewtons, 0));
}

}
