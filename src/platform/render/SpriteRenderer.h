#pragma once
// A camera-facing picture at its object, alpha-blended over the scene.
#include "platform/core/Script.h"
#include "platform/render/Texture.h"

namespace trelm {

class SpriteRenderer : public ComponentType<SpriteRenderer, Component> {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";
    static void declare(Declare<SpriteRenderer>& d) {
        d.value("texture", &SpriteRenderer::texture);
        d.field("color", &SpriteRenderer::color);
        d.value("size", &SpriteRenderer::size);
        d.field("additive", &SpriteRenderer::additive);
    }
    TexturePtr texture;
    Color color{1, 1, 1, 1};
    Vec2 size{1.0f};  // world units, times the object's scale
    bool additive = false;

    void onEnable() override;
    void onDisable() override;
};

}
