/*
 * Rasterises world rectangles and discs into one pixel buffer held in memory. Both fills take
 * their shape through mapUv, flip v because rows run downwards, clip to the picture and pass each
 * pixel's coverage to blend. That mixes the colour over what is already there, so the order of
 * calls decides which shape ends up on top.
 */
#include "platform/packages/minimap/MapPainter.h"

#include <algorithm>
#include <cmath>

namespace trelm {
namespace {

// How much of the pixel span [i, i + 1) the range [lo, hi) covers.
float overlap(int i, float lo, float hi) {
    // The clamp turns the negative length of a pixel outside the range into 0. For [2.25, 2.75)
    // pixel 2 gets 0.5, and pixel 3 gets 2.75 - 3, clamped to 0.
    return std::clamp(std::min(hi, static_cast<float>(i + 1)) - std::max(lo, static_cast<float>(i)), 0.0f, 1.0f);
}

}

MapPainter::MapPainter(MapArea area, int widthPixels, int heightPixels, Color background)
    : area_(area), data_(TextureData::solid(std::max(widthPixels, 1), std::max(heightPixels, 1), background)) {}

void MapPainter::blend(int x, int y, Color c, float coverage) {
    const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    const std::uint8_t* p = data_.at(x, y);
    const auto mix = [a](std::uint8_t under, float over) { return under / 255.0f * (1.0f - a) + over * a; };
    // Over an opaque pixel the alpha stays 1, as (1 - a) + a.
    data_.set(x, y, {mix(p[0], c.r), mix(p[1], c.g), mix(p[2], c.b), p[3] / 255.0f * (1.0f - a) + a});
}

void MapPainter::fillRect(Vec2 cornerA, Vec2 cornerB, Color color) {
    if (!area_.valid()) return;
    const Vec2 w(static_cast<float>(data_.width), static_cast<float>(data_.height));
    // Columns grow with x; rows grow down the picture, against z.
    const Vec2 a = mapUv(area_, glm::min(cornerA, cornerB)), b = mapUv(area_, glm::max(cornerA, cornerB));
    const float x0 = a.x * w.x, x1 = b.x * w.x;
    const float y0 = (1.0f - b.y) * w.y, y1 = (1.0f - a.y) * w.y;
    // Rounding outwards may take in a column with no coverage, which blend drops. A rectangle
    // wholly off the picture leaves cx0 above cx1, so the loop never runs.
    const int cx0 = std::max(0, static_cast<int>(std::floor(x0))), cx1 = std::min(data_.width - 1, static_cast<int>(std::ceil(x1)));
    const int cy0 = std::max(0, static_cast<int>(std::floor(y0))), cy1 = std::min(data_.height - 1, static_cast<int>(std::ceil(y1)));
    for (int y = cy0; y <= cy1; ++y) {
        const float fy = overlap(y, y0, y1);
        if (fy <= 0.0f) continue;
        for (int x = cx0; x <= cx1; ++x) blend(x, y, color, fy * overlap(x, x0, x1));
    }
}

void MapPainter::fillDisc(Vec2 centreXZ, float radiusMetres, Color color) {
    // Written as a negated test so that a NaN radius is refused too.
    if (!area_.valid() || !(radiusMetres > 0.0f)) return;
    const Vec2 w(static_cast<float>(data_.width), static_cast<float>(data_.height));
    const Vec2 c = mapUv(area_, centreXZ);
    const Vec2 centre(c.x * w.x, (1.0f - c.y) * w.y);
    // A 10 m disc on a 200 m wide area painted 100 pixels wide gets a radius of 5 pixels. The axes
    // may differ, which makes the disc an ellipse in pixels.
    const Vec2 radius = radiusMetres / area_.size() * w;  // pixels on each axis
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - radius.x - 1)));
    const int x1 = std::min(data_.width - 1, static_cast<int>(std::ceil(centre.x + radius.x + 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - radius.y - 1)));
    const int y1 = std::min(data_.height - 1, static_cast<int>(std::ceil(centre.y + radius.y + 1)));
    const float edge = std::min(radius.x, radius.y);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 d = (Vec2(x + 0.5f, y + 0.5f) - centre) / radius;
            // Signed distance to the rim in pixels (of the narrower axis), for a one-pixel blend.
            const float inside = (1.0f - glm::length(d)) * edge;
            // A pixel centre right on the rim gets half coverage; half a pixel further in it is
            // full, half a pixel out it is none.
            blend(x, y, color, std::clamp(inside + 0.5f, 0.0f, 1.0f));
        }
}

TexturePtr MapPainter::texture(std::string name) const {
    TextureSampling sampling;
    sampling.repeat = false;
    return std::make_shared<Texture>(std::move(name), data_, sampling);
}

}
