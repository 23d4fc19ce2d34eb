#pragma once
// Puts its model back at display height whenever it is hidden, keeping where it stood across.
#include "platform/core/Script.h"

namespace trelm {

class SetCarPos : public Script<SetCarPos> {
public:
    static constexpr const char* kTypeName = "SetCarPos";
    static constexpr float kHeight = 1.3f;

    void onDisable() override;
};

}
