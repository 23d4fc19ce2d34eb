/*
 * Once a frame, folds the escape and click presses into own_, then locks the pointer only while
 * own_ and the service's gate agree.
 */
#include "platform/packages/character/PointerLockStep.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/PointerLock.h"
#include "platform/packages/character/CharacterMath.h"

namespace trelm {

void PointerLockStep::lateUpdate() {
    const Input& in = engine().service<Input>();
    PointerLock& lock = engine().service<PointerLock>();
    own_ = character::ownLockAfter(own_, in.getKeyDown("escape"), in.getMouseButtonDown(0));
    lock.setLocked(character::pointerHeld(own_, lock.allowed()));
}

void PointerLockStep::onDisable() {
    // own_ survives this, so a step switched on again can retake the pointer without a new click.
    if (auto* lock = engine().findService<PointerLock>()) lock->setLocked(false);
}

}
