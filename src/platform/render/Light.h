#pragma once
// A directional light shining along its object's forward (+Z).
#include "platform/core/Script.h"

namespace trelm {

class Light : public ComponentType<Light, Component> {
public:
    static constexpr const char* kTypeName = "Light";
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;

    void onEnable() override;
    void onDisable() override;
};

}
