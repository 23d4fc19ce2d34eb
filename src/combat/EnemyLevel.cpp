#include "combat/EnemyLevel.h"

#include "platform/core/Engine.h"
#include "platform/packages/carphysics/CarController.h"
#include "platform/packages/carphysics/EnemyDriver.h"
#include "platform/packages/character/CharacterHealth.h"
#include "platform/packages/character/CharacterMotor.h"
#include "platform/packages/character/EnemyWalker.h"
#include "combat/EnemyPilot.h"
#include "platform/packages/weapons/Gunner.h"
#include "state/LevelEvents.h"
#include "state/Tags.h"

namespace trelm {

bool EnemyLevel::underWay(Engine& engine) { return engine.service<LevelEvents>().underWay(); }

bool EnemyLevel::holdsFire(Engine& engine) {
    const LevelEvents& level = engine.service<LevelEvents>();
    return level.inLevel() && !level.underWay();
}

void EnemyLevel::start() {
    const int number = engine().service<LevelEvents>().levelNumber();
    const int level = number > 0 ? number : 1;
    GameObject& self = gameObject();
    if (auto* p = self.getComponent<EnemyPilot>()) p->level = level;
    if (auto* d = self.getComponent<EnemyDriver>()) d->level = level;
    if (auto* w = self.getComponent<EnemyWalker>()) w->level = level;
    for (Gunner* g : self.getComponentsInChildren<Gunner>()) g->level = level;
    setBrains(underWay(engine()));
}

void EnemyLevel::update() {
    if (fallen_) return;
    if (const auto* health = gameObject().getComponent<CharacterHealth>(); health && health->dead()) {
        fallen_ = true;
        setBrains(false);
        gameObject().setTag(std::string(tags::Untagged));
        engine().destroy(gameObject(), kFallenSeconds);
        return;
    }
    const bool on = underWay(engine());
    if (on != on_) setBrains(on);
}

void EnemyLevel::setBrains(bool on) {
    on_ = on;
    GameObject& self = gameObject();
    if (auto* d = self.getComponent<EnemyDriver>()) {
        d->setEnabled(on);
        // A driver held still leaves its last pedal behind; stand on the brake instead.
        if (!on)
            if (auto* car = self.getComponent<CarController>()) {
                car->setThrottle(0);
                car->setBrake(1);
            }
    }
    if (auto* w = self.getComponent<EnemyWalker>()) {
        w->setEnabled(on);
        if (!on)
            if (auto* motor = self.getComponent<CharacterMotor>()) motor->setMoveDirection(Vec3(0.0f));
    }
    for (Gunner* g : self.getComponentsInChildren<Gunner>()) g->setEnabled(on);
}

}
