#pragma once
// Paints a map picture from a scene's layout: roads, water and blocks as world rectangles and
// discs onto a picture of the world rectangle it covers. A scene paints it once and hands the
// texture and area to its Minimap.
#include <memory>
#include <string>

#include "platform/packages/minimap/MinimapMath.h"
#include "platform/render/Texture.h"

namespace trelm {

class MapPainter {
public:
    // A picture of `widthPixels` by `heightPixels` covering `area`, all `background` to start.
    // A size below 1 pixel counts as 1.
    MapPainter(MapArea area, int widthPixels, int heightPixels, Color background);

    // Covers the world rectangle between the corners (x, z), in either order; pixels it only
    // partly covers are blended by how much of them it covers, so thin roads stay smooth.
    void fillRect(Vec2 cornerA, Vec2 cornerB, Color color);
    // Covers the disc of `radiusMetres` about `centreXZ`, with a soft one-pixel edge.
    void fillDisc(Vec2 centreXZ, float radiusMetres, Color color);

    const MapArea& area() const { return area_; }
    const TextureData& pixels() const { return data_; }
    // A texture of the picture as painted so far, clamped at its edges and smoothed.
    TexturePtr texture(std::string name) const;

private:
    void blend(int x, int y, Color c, float coverage);

    MapArea area_;
    TextureData data_;
};

}
