/*
 * Holds a light's colour and intensity, declares both under fixed names, and uses the enable and
 * disable hooks to appear in the renderer.
 */
#pragma once
// A directional light shining along its object's forward (+Z).
#include "platform/core/Script.h"

namespace trelm {

class Light : public ComponentType<Light, Component> {
public:
    static constexpr const char* kTypeName = "Light";
    static void declare(Declare<Light>& d) {
        d.field("color", &Light::color);
        d.field("intensity", &Light::intensity);
    }
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1.0f;

    void onEnable() override;
    void onDisable() override;
};

}
