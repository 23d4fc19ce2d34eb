#pragma once
// Holds the pointer for mouse-look while a character is controlled, after every frame: escape
// lets it go, a click of the primary pointer button takes it again, and it is held only while
// the game's gate (PointerLock::setGate) allows; otherwise it is released and shown.
#include "platform/core/Script.h"

namespace trelm {

class PointerLockStep : public Script<PointerLockStep> {
public:
    static constexpr const char* kTypeName = "PointerLockStep";

    // The step's own state: whether the player wants the pointer held.
    bool wantsLock() const { return own_; }

    void lateUpdate() override;
    // A step that stops running lets the pointer go, so no other control is left without one.
    void onDisable() override;

private:
    bool own_ = false;
};

}
