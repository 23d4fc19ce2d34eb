#pragma once
// Lane geometry, free of any engine. A lane is a polyline of world points driven from its first
// point to its last; distances, sides and bends are measured on the ground plane (x, z) and
// heights are carried along. Headings are ground directions (x, z); the right of a heading is
// the engine's +X when it points along +Z, so right-hand traffic keeps to that side.
#include <vector>

#include "platform/core/Math.h"

namespace trelm::traffic {

// Ground position of a world point.
inline Vec2 flat(Vec3 p) { return {p.x, p.z}; }
// The unit direction to the right of `heading` (zero stays zero).
Vec2 rightOf(Vec2 heading);
// The rotation that points a body's +Z along `heading`, upright.
Quat headingRotation(Vec2 heading);

// The polyline moved `offset` metres to the right of its direction of travel (negative: left).
// Inner corners keep the offset from both legs.
std::vector<Vec3> offsetPolyline(const std::vector<Vec3>& points, float offset);
// Distance along the polyline at each of its points (the first is 0).
std::vector<float> cumulativeLengths(const std::vector<Vec3>& points);

struct LanePoint {
    Vec3 position{0.0f};
    Vec2 direction{0.0f, 1.0f};  // of travel there
};
// The point `s` metres along the polyline (clamped to its ends); `lengths` from cumulativeLengths.
LanePoint pointAlong(const std::vector<Vec3>& points, const std::vector<float>& lengths, float s);

struct LaneProjection {
    float s = 0;         // metres along the polyline to the nearest point
    float lateral = 0;   // metres to the right of it (negative: left)
    float distance = 0;  // ground distance to it
};
// Where `p` lies against the polyline: the nearest of its points, measured along it.
LaneProjection project(const std::vector<Vec3>& points, const std::vector<float>& lengths, Vec3 p);

// Curvature of the tightest bend (1 / radius of the circle through three points in a row), 1/m;
// 0 for a straight.
float maxCurvature(const std::vector<Vec3>& points);

// A turn from `from` heading `fromHeading` to `to` heading `toHeading`, as `segments` pieces: a
// circular arc when the corner of the two headings is as far from both ends (a square crossing),
// an easing curve otherwise, and a straight line when the headings agree.
std::vector<Vec3> turnCurve(Vec3 from, Vec2 fromHeading, Vec3 to, Vec2 toHeading, int segments);

enum class Turn { Straight, Right, Left, UTurn };
// Which way a driver turns to go from heading `from` to heading `to`.
Turn turnBetween(Vec2 from, Vec2 to);

// The least ground distance between two polylines.
float polylineDistance(const std::vector<Vec3>& a, const std::vector<Vec3>& b);

}
