/*
 * Turns UI items into one vertex array plus the draw ranges over it. build() starts afresh on each
 * call and sends each quad or text item through addQuad() or addText(), which drop what would be
 * invisible. Both end in pushQuad(), the one place that writes vertices and decides whether the
 * last batch can grow. Items are never reordered, so later ones blend over earlier ones.
 */
#include "platform/render/UiGeometry.h"

#include <algorithm>

#include "platform/render/TextLayout.h"

namespace trelm {
namespace {
// Anything from 1 upwards fails the `fill < 1` test in pushQuad(), so such quads stay out of the
// radial batches.
constexpr float noRadialCut = 2.0f;
}

void UiGeometry::build(const std::vector<UiItem>& items, const Font* font, TextureId fontTexture) {
    vertices_.clear();
    batches_.clear();
    drawnItems_ = 0;
    // Without a usable font atlas, plain quads carry no texture and sample the renderer's white
    // one, where any point will do.
    const Vec2 whiteUv = font && fontTexture.valid() ? font->whiteUv() : Vec2(0.5f);
    const TextureId plain = font && fontTexture.valid() ? fontTexture : TextureId{};
    for (const UiItem& item : items) {
        const std::size_t before = vertices_.size();
        if (const auto* q = std::get_if<UiQuad>(&item))
            addQuad(*q, q->texture.valid() ? q->texture : plain, whiteUv);
        else if (const auto* t = std::get_if<UiText>(&item); t && font)
            addText(*t, *font, fontTexture);
        // Comparing vertex counts leaves out items that were skipped, such as transparent quads or
        // text without a font.
        if (vertices_.size() != before) ++drawnItems_;
    }
}

void UiGeometry::pushQuad(TextureId texture, float x0, float y0, float x1, float y1, glm::vec4 uv, Color c,
                          float fill, glm::vec4 local) {
    const bool radial = fill < 1.0f;
    // Only the last batch is compared, so textures A, B, A make three batches; merging the two A
    // runs would change the drawing order.
    if (batches_.empty() || !(batches_.back().texture == texture) || batches_.back().radial != radial)
        batches_.push_back(UiBatch{texture, static_cast<std::uint32_t>(vertices_.size()), 0, radial});
    // uv.y is the bottom edge's v and uv.w the top's, since v runs upwards.
    const UiVertex tl{x0, y0, uv.x, uv.w, c.r, c.g, c.b, c.a, local.x, local.y, fill};
    const UiVertex tr{x1, y0, uv.z, uv.w, c.r, c.g, c.b, c.a, local.z, local.y, fill};
    const UiVertex bl{x0, y1, uv.x, uv.y, c.r, c.g, c.b, c.a, local.x, local.w, fill};
    const UiVertex br{x1, y1, uv.z, uv.y, c.r, c.g, c.b, c.a, local.z, local.w, fill};
    vertices_.insert(vertices_.end(), {tl, bl, br, tl, br, tr});
    batches_.back().count += 6;
}

void UiGeometry::addQuad(const UiQuad& q, TextureId texture, Vec2 whiteUv) {
    Color c = q.color;
    c.a *= q.opacity;
    const float amount = q.fill == UiFill::None ? 1.0f : std::clamp(q.fillAmount, 0.0f, 1.0f);
    if (c.a <= 0.0f || q.rect.width <= 0.0f || q.rect.height <= 0.0f || amount <= 0.0f) return;
    // An untextured quad gets the same point at all four corners, so it samples pure white and
    // shows just its own colour.
    glm::vec4 uv = q.texture.valid() ? q.uv : glm::vec4(whiteUv, whiteUv);
    float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.width, y1 = q.rect.y + q.rect.height;
    glm::vec4 local(0, 0, 1, 1);
    float fill = noRadialCut;
    switch (q.fill) {
    case UiFill::None: break;
    // Fills from the left: x = 10, width 200 and amount 0.25 end the quad at 60, with uv and local
    // cut to the same quarter.
    case UiFill::Horizontal:
        // Shrinking the quad (not masking it) keeps the image unstretched and costs no extra pixels.
        x1 = x0 + q.rect.width * amount;
        uv.z = uv.x + (uv.z - uv.x) * amount;
        local.z = amount;
        break;
    // Fills from the bottom up, so the top edge moves: y = 10, height 100 and amount 0.3 start the
    // quad at 80, and local.y becomes 0.7.
    case UiFill::Vertical:
        y0 = y1 - q.rect.height * amount;
        uv.w = uv.y + (uv.w - uv.y) * amount;
        local.y = 1.0f - amount;
        break;
    // The quad keeps its full size and the share travels with each vertex. A full amount of 1
    // counts as uncut in pushQuad() and can share a plain batch.
    case UiFill::Radial: fill = amount; break;
    }
    pushQuad(texture, x0, y0, x1, y1, uv, c, fill, local);
}

void UiGeometry::addText(const UiText& t, const Font& font, TextureId fontTexture) {
    Color c = t.color;
    c.a *= t.opacity;
    if (c.a <= 0.0f) return;
    for (const GlyphQuad& g : TextLayout::quads(font, t))
        pushQuad(fontTexture, g.x0, g.y0, g.x1, g.y1, glm::vec4(g.u0, g.v1, g.u1, g.v0), c, noRadialCut,
                 glm::vec4(0, 0, 1, 1));
}

}
