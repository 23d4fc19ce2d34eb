#pragma once
// On the holder of custom car 1's variants: shows the variant "CustomCar1" chooses, once, as it
// starts. The others keep the state the scene gave them.
#include "platform/core/Script.h"

namespace trelm {

class OnCustomCar1 : public Script<OnCustomCar1> {
public:
    static constexpr const char* kTypeName = "OnCustomCar1";

    void start() override;
};

}
