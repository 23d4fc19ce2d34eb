/*
 * Converts between world metres, texture units and inset positions without keeping any state.
 * mapWindow and insetPoint use the same centre and radius, which keeps the dots in line with the
 * map beneath them.
 */
#include "platform/packages/minimap/MinimapMath.h"

#include <cmath>

namespace trelm {

bool MapArea::valid() const {
    const Vec2 s = size();
    // A valid area has a size above zero on both axes, which mapUv divides by without checking.
    return std::isfinite(s.x) && std::isfinite(s.y) && s.x > 0.0f && s.y > 0.0f;
}

Vec2 mapUv(const MapArea& area, Vec2 xz) { return (xz - area.min) / area.size(); }

MapWindow mapWindow(const MapArea& area, Vec2 centreXZ, float radiusMetres) {
    MapWindow w;
    if (!area.valid() || !(radiusMetres > 0.0f)) return w;
    const Vec2 lo = mapUv(area, centreXZ - Vec2(radiusMetres)), hi = mapUv(area, centreXZ + Vec2(radiusMetres));
    const Vec2 shownLo = glm::max(lo, Vec2(0.0f)), shownHi = glm::min(hi, Vec2(1.0f));
    if (shownLo.x >= shownHi.x || shownLo.y >= shownHi.y) return w;
    w.visible = true;
    w.uv = {shownLo.x, shownLo.y, shownHi.x - shownLo.x, shownHi.y - shownLo.y};
    // With an area 0 to 1000 wide, centre 50 and radius 100, the view runs from -0.05 to 0.15; the
    // picture starts at 0, so it covers the inset from 0.25 to 1.
    w.insetMin = (shownLo - lo) / (hi - lo);
    w.insetMax = (shownHi - lo) / (hi - lo);
    return w;
}

std::optional<Vec2> insetPoint(Vec2 centreXZ, Vec2 xz, float radiusMetres) {
    const Vec2 off = xz - centreXZ;
    if (!(radiusMetres > 0.0f) || glm::dot(off, off) > radiusMetres * radiusMetres) return std::nullopt;
    return Vec2(0.5f) + off / (2.0f * radiusMetres);
}

int headingCell(Vec3 forward, int cells) {
    if (cells <= 1) return 0;
    const float heading = std::atan2(forward.x, forward.z);  // 0 up the map, growing clockwise
    const float turns = heading / glm::two_pi<float>();
    const int cell = static_cast<int>(std::lround(turns * static_cast<float>(cells)));
    // Facing -X gives -0.25 turns, cell -16 of 64, wrapped to 48.
    return ((cell % cells) + cells) % cells;
}

}
