#pragma once
// Scrolls the main texture of its object's own material copy sideways with game time, so it
// stops while the game is frozen; other objects sharing the material keep still.
#include "platform/core/Script.h"

namespace trelm {

class Material;

class TexRepeat : public Script<TexRepeat> {
public:
    static constexpr const char* kTypeName = "TexRepeat";
    static void declare(Declare<TexRepeat>& d) {
        d.field("speed", &TexRepeat::speed);
        // A copy takes its own renderer's material as it starts, never this one's.
        d.value("mat", &TexRepeat::mat, [](Material*) -> Material* { return nullptr; });
    }

    float speed = 0;  // texture widths per second

    void start() override;
    void update() override;

private:
    Material* mat = nullptr;  // the renderer's own copy, which lives as long as this object
};

}
