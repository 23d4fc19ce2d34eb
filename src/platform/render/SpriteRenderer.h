#pragma once
// A picture at its object, alpha-blended over the scene: turned to face the camera, or lying in
// its object's own plane (a decal on a vehicle's flank).
#include "platform/core/Script.h"
#include "platform/render/Texture.h"

namespace trelm {

enum class SpriteFacing {
    Camera,  // always square on to the view
    Object,  // in the object's X-Y plane: X across the picture, Y up it
};

class SpriteRenderer : public ComponentType<SpriteRenderer, Component> {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";
    static void declare(Declare<SpriteRenderer>& d) {
        d.value("texture", &SpriteRenderer::texture);
        d.field("color", &SpriteRenderer::color);
        d.value("size", &SpriteRenderer::size);
        d.field("additive", &SpriteRenderer::additive);
        d.field("facing", &SpriteRenderer::facing);
    }
    TexturePtr texture;
    Color color{1, 1, 1, 1};
    Vec2 size{1.0f};  // world units, times the object's scale
    bool additive = false;
    SpriteFacing facing = SpriteFacing::Camera;

    void onEnable() override;
    void onDisable() override;
};

}
