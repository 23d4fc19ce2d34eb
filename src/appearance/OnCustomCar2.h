#pragma once
// On the holder of custom car 2's variants: shows the variant "CustomCar2" chooses, once, as it
// starts. The others keep the state the scene gave them.
#include "platform/core/Script.h"

namespace trelm {

class OnCustomCar2 : public Script<OnCustomCar2> {
public:
    static constexpr const char* kTypeName = "OnCustomCar2";

    void start() override;
};

}
