#pragma once
// A camera at its object, looking along the object's forward (+Z). Of the active cameras, the one
// with the highest priority draws.
#include "platform/core/Script.h"

namespace trelm {

class Camera : public ComponentType<Camera, Component> {
public:
    static constexpr const char* kTypeName = "Camera";
    static void declare(Declare<Camera>& d) {
        d.field("fieldOfView", &Camera::fieldOfView);
        d.field("nearClip", &Camera::nearClip);
        d.field("farClip", &Camera::farClip);
        d.field("priority", &Camera::priority);
        d.field("background", &Camera::background);
    }
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float priority = 0.0f;  // the highest active one draws
    Color background{0.2f, 0.3f, 0.45f, 1};

    void onEnable() override;
    void onDisable() override;
};

}
