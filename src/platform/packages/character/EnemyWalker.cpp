#include "platform/packages/character/EnemyWalker.h"

#include "platform/core/Engine.h"
#include "platform/packages/character/CharacterMotor.h"

namespace trelm {
namespace {

constexpr float kFacingShare = 0.05f;  // a stick this light turns it without walking it anywhere

}

void EnemyWalker::declare(Declare<EnemyWalker>& d) {
    d.field("targetTag", &EnemyWalker::targetTag);
    d.value("tuning", &EnemyWalker::tuning_);
}

void EnemyWalker::holdStill(bool held) {
    setEnabled(!held);
    if (!held) return;
    if (auto* motor = gameObject().getComponent<CharacterMotor>()) motor->setMoveDirection(Vec3(0.0f));
}

void EnemyWalker::start() {
    motor_ = &gameObject().requireComponent<CharacterMotor>();
    motor_->readsInput = false;
}

void EnemyWalker::update() {
    if (!motor_ || motor_->dead()) return;
    const WalkerTuning& k = tuning();
    const GameObject* target = engine().findWithTag(targetTag).get();
    if (!target) {
        motor_->setMoveDirection(Vec3(0.0f));
        return;
    }
    Vec3 to = target->transform().position() - gameObject().transform().position();
    to.y = 0.0f;
    const float distance = glm::length(to);
    if (distance < 1e-3f || distance > k.sightMetres) {
        motor_->setMoveDirection(Vec3(0.0f));
        return;
    }
    const Vec3 way = to / distance;
    if (distance > k.keepMetres) motor_->setMoveDirection(way, k.runs);
    else if (distance < k.backOffMetres) motor_->setMoveDirection(-way * 0.6f);
    else motor_->setMoveDirection(way * kFacingShare);
}

}
