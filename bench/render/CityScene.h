#pragma once
// A benchmark city: 400 buildings from a few meshes and materials, 30 six-part vehicles, a ground,
// the sky and a HUD panel with text, the load a busy street scene puts on the renderer.
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/RenderList.h"

namespace trelm {

class CityScene {
public:
    // Uploads the meshes and textures into `renderer` and builds the frame for a width x height view.
    CityScene(GlRenderer& renderer, int width, int height);
    // The frame; the camera aspect follows the size given.
    const RenderList& frame() const { return list_; }
    // Re-aims the camera for another view size.
    void setAspect(int width, int height);

private:
    RenderList list_;
};

}
