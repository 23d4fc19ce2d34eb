#pragma once
// Fires the current weapon of the WeaponController beside it on the frame "Fire1" goes down,
// never changing which weapon that is. The bus and the robot fire their one weapon through it.
#include "platform/core/Script.h"

namespace trelm {

class WeaponController;

class PlayerInputController : public Script<PlayerInputController> {
public:
    static constexpr const char* kTypeName = "PlayerInputController";
    static void declare(Declare<PlayerInputController>& d);

    void start() override;
    void update() override;

private:
    Ref<WeaponController> WeaponControl;
};

}
