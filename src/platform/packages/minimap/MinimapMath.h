#pragma once
// The minimap's arithmetic, free of any engine. The map is seen from above with +Z up the picture
// and +X to its right; texture units run u to the right and v up, and inset positions run 0..1
// from the inset's lower-left corner.
#include <optional>

#include "platform/core/Math.h"

namespace trelm {

// The world rectangle a map picture covers, in metres: min and max of (x, z).
struct MapArea {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    // Whether it covers any ground at all.
    bool valid() const;
    Vec2 size() const { return max - min; }
};

// Where the world point (x, z) falls on the picture, in texture units.
Vec2 mapUv(const MapArea& area, Vec2 xz);

// What an inset centred on `centreXZ`, spanning `radiusMetres` each way, shows of the picture:
// the part of the picture in view (x, y, width, height in texture units, never past its edges)
// and where that part lands on the inset. Near an edge of the map only part of the inset is
// covered; off the map none is.
struct MapWindow {
    bool visible = false;
    glm::vec4 uv{0, 0, 1, 1};
    Vec2 insetMin{0.0f};
    Vec2 insetMax{1.0f};
};
MapWindow mapWindow(const MapArea& area, Vec2 centreXZ, float radiusMetres);

// Where an object at `xz` shows on that inset, or none when it is further than the radius from
// the centre (the inset's circle).
std::optional<Vec2> insetPoint(Vec2 centreXZ, Vec2 xz, float radiusMetres);

// Which of `cells` arrow pictures shows the heading of `forward`: cell 0 points up the map and
// each next one a step further clockwise.
int headingCell(Vec3 forward, int cells);

}
