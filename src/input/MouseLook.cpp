/*
 * Supplies the rule that decides whether the pointer may be held, and passes the stored pitch
 * setting to the wired cameras each frame. The rule is in place only between enable and disable.
 */
#include "input/MouseLook.h"

#include "effects/SettingsApplier.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/PointerLock.h"
#include "platform/packages/chasecam/ChaseCamera.h"
#include "state/LevelEvents.h"
#include "state/StoredKeys.h"
#include "state/TrelmManager.h"

namespace trelm {

void MouseLook::declare(Declare<MouseLook>& d) {
    d.field("busCam", &MouseLook::busCam);
    d.field("flyCam", &MouseLook::flyCam);
    d.field("roboCam", &MouseLook::roboCam);
}

bool MouseLook::lockAllowed(Engine& engine) {
    const TrelmManager& m = TrelmManager::Instance(engine);
    // Started and not paused, won or lost.
    const bool running = engine.service<LevelEvents>().underWay();
    return m.cursorLock && running && !engine.applicationPaused() && !engine.service<Input>().touchSeen();
}

void MouseLook::onEnable() {
    Engine& e = engine();
    // The gate captures the engine and not this script, and reads the game state afresh on each
    // call.
    e.service<PointerLock>().setGate([&e] { return lockAllowed(e); });
}

void MouseLook::onDisable() {
    // Looked up with findService, so disabling also works when there is no pointer lock to let go.
    if (auto* lock = engine().findService<PointerLock>()) {
        lock->setGate(nullptr);
        lock->setLocked(false);
    }
}

void MouseLook::update() {
    // Read each frame, so a change made on the pause panel's settings holds at once.
    const bool invert = SettingsApplier::read(engine(), keys::InvertFlightPitch) == 1;
    for (ChaseCamera* cam : {busCam.get(), flyCam.get(), roboCam.get()})
        if (cam) cam->invertPitch = invert;
}

}
