#pragma once
// Builds the UI pass's triangles from the UI items, in list order, headless. Consecutive items that
// sample the same texture share a batch; plain rectangles sample the font atlas's white block, so
// panels and their labels usually land in one draw. A radial fill (a clock-hand cut, dear on every
// pixel of a software rasteriser, which runs both sides of a branch) gets batches of its own, so
// the rest of the UI draws without it.
#include <cstdint>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/RenderList.h"

namespace trelm {

struct UiVertex {
    float x, y;      // screen pixels, origin top left
    float u, v;
    float r, g, b, a;  // colour with opacity folded into alpha
    float fx, fy;    // position inside the item, 0..1, for radial fill
    float fill;      // radial share shown; 2 means no radial cut
};

struct UiBatch {
    TextureId texture;  // none samples the renderer's white texture
    std::uint32_t first = 0;  // vertex index, six per quad
    std::uint32_t count = 0;
    bool radial = false;  // some quad in it is cut by a radial fill
};

class UiGeometry {
public:
    // Rebuilds from `items`. Text needs `font` (skipped without it); `fontTexture` is the font
    // atlas as uploaded, which untextured quads also use through the atlas's white texel.
    void build(const std::vector<UiItem>& items, const Font* font, TextureId fontTexture);
    // Six vertices per quad, in draw order.
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    // Draw ranges in order.
    const std::vector<UiBatch>& batches() const { return batches_; }
    // Items that produced any triangles.
    std::uint32_t drawnItems() const { return drawnItems_; }

private:
    void addQuad(const UiQuad& q, TextureId fontTexture, Vec2 whiteUv);
    void addText(const UiText& t, const Font& font, TextureId fontTexture);
    void pushQuad(TextureId texture, float x0, float y0, float x1, float y1, glm::vec4 uv, Color c, float fill,
                  glm::vec4 local);

    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    std::uint32_t drawnItems_ = 0;
};

}
