#pragma once
// Marks the object whose position and facing are the player's ears (usually the camera).
#include "platform/core/Script.h"

namespace trelm {

class SoundListener : public ComponentType<SoundListener, Component> {
public:
    static constexpr const char* kTypeName = "SoundListener";
    void onEnable() override;
    void onDisable() override;
};

}
