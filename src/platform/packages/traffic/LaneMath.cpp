/*
 * Shifts, measures and compares polylines of world points, and builds the curves that join them at
 * a turn. Distances are taken in (x, z) through flat, while heights stay with the points. Nothing
 * is kept between calls: a caller builds a length table with cumulativeLengths and passes it to
 * pointAlong and project together with the same points, since both index the two in step.
 */
#include "platform/packages/traffic/LaneMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trelm::traffic {
namespace {

// Compared with a length it means a micrometre; closestShare compares it with a squared length,
// where it means a millimetre.
constexpr float kTiny = 1e-6f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// A vector too short to have a direction gives zero, which headingRotation and pointAlong test
// for.
Vec2 unit(Vec2 v) {
    const float len = glm::length(v);
    return len > kTiny ? v / len : Vec2(0.0f);
}

// Nearest point of segment ab to p, as the share t of the way from a to b.
float closestShare(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment without length counts as its start point; the clamp holds a point beyond either
    // end to that end.
    return len2 > kTiny ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
}

float pointSegment(Vec2 p, Vec2 a, Vec2 b) { return glm::length(a + (b - a) * closestShare(a, b, p) - p); }

// Each segment must have the other's ends on opposite sides. An end exactly on the other's line
// gives a zero product and doesn't count; polylineDistance still finds 0 for a touch through its
// end checks.
bool segmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    const float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

Vec3 bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}

Vec2 rightOf(Vec2 heading) { return unit(Vec2(heading.y, -heading.x)); }

Quat headingRotation(Vec2 heading) {
    const Vec2 h = unit(heading);
    if (h == Vec2(0.0f)) return Quat(1, 0, 0, 0);
    // The angle runs from +Z towards +X, so x comes first: heading (1, 0) gives 90 degrees.
    return glm::angleAxis(std::atan2(h.x, h.y), Vec3(0, 1, 0));
}

std::vector<Vec3> offsetPolyline(const std::vector<Vec3>& points, float offset) {
    const std::size_t n = points.size();
    std::vector<Vec3> out = points;
    if (n < 2) return out;
    auto legRight = [&](std::size_t i) { return rightOf(flat(points[i + 1]) - flat(points[i])); };
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 shift;
        if (i == 0) shift = legRight(0) * offset;
        else if (i == n - 1) shift = legRight(n - 2) * offset;
        else {
            const Vec2 a = legRight(i - 1), b = legRight(i);
            const Vec2 mid = unit(a + b);
            // A mitre: as far out along the bisector as keeps `offset` from both legs.
            const float c = glm::dot(mid, a);
            // c is the cosine of half the bend, so dividing by it restores the full offset from
            // each leg: at a right angle c is 0.707 and a 2 m offset moves the corner 2.83 m. Near
            // a hairpin that would shoot far out, so bends beyond about 157 degrees take the next
            // leg's plain offset.
            shift = c > 0.2f ? mid * (offset / c) : b * offset;
        }
        out[i].x += shift.x;
        out[i].z += shift.y;
    }
    return out;
}

std::vector<float> cumulativeLengths(const std::vector<Vec3>& points) {
    std::vector<float> out(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        out[i] = out[i - 1] + glm::length(flat(points[i]) - flat(points[i - 1]));
    return out;
}

LanePoint pointAlong(const std::vector<Vec3>& points, const std::vector<float>& lengths, float s) {
    LanePoint lp;
    if (points.empty()) return lp;
    if (points.size() == 1) {
        lp.position = points[0];
        return lp;
    }
    const float total = lengths.back();
    s = glm::clamp(s, 0.0f, total);
    // Finds the first point beyond s, so the piece runs from i - 1 to i: with lengths 0, 10, 25
    // and s = 12, i is 2 and t is 2 / 15. At the very end nothing lies beyond, and the clamp picks
    // the last piece.
    std::size_t i = static_cast<std::size_t>(std::upper_bound(lengths.begin(), lengths.end(), s) - lengths.begin());
    i = std::clamp<std::size_t>(i, 1, points.size() - 1);
    // Zero-length pieces have no direction of their own; step over them.
    while (i < points.size() - 1 && lengths[i] - lengths[i - 1] < kTiny) ++i;
    const float len = lengths[i] - lengths[i - 1];
    const float t = len > kTiny ? (s - lengths[i - 1]) / len : 1.0f;
    lp.position = glm::mix(points[i - 1], points[i], glm::clamp(t, 0.0f, 1.0f));
    const Vec2 d = unit(flat(points[i]) - flat(points[i - 1]));
    if (d != Vec2(0.0f)) lp.direction = d;
    return lp;
}

LaneProjection project(const std::vector<Vec3>& points, const std::vector<float>& lengths, Vec3 p) {
    LaneProjection best;
    best.distance = std::numeric_limits<float>::infinity();
    const Vec2 q = flat(p);
    if (points.size() == 1) {
        best.distance = glm::length(q - flat(points[0]));
        return best;
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = flat(points[i]), b = flat(points[i + 1]);
        const float t = closestShare(a, b, q);
        const Vec2 c = a + (b - a) * t;
        const float d = glm::length(q - c);
        if (d >= best.distance) continue;
        best.distance = d;
        best.s = lengths[i] + (lengths[i + 1] - lengths[i]) * t;
        best.lateral = glm::dot(q - c, rightOf(b - a));
    }
    if (!std::isfinite(best.distance)) best.distance = 0.0f;
    return best;
}

float maxCurvature(const std::vector<Vec3>& points) {
    float k = 0.0f;
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Vec2 a = flat(points[i - 1]), b = flat(points[i]), c = flat(points[i + 1]);
        const float ab = glm::length(b - a), bc = glm::length(c - b), ca = glm::length(a - c);
        if (ab < kTiny || bc < kTiny || ca < kTiny) continue;
        // The circle through a triangle has curvature 4 * area / product of the sides, and the
        // cross product is twice the area. Points (0, 0), (1, 0), (1, 1) give 2 / 1.414 = 1.41, a
        // radius of 0.71 m.
        k = std::max(k, 2.0f * std::abs(cross(b - a, c - b)) / (ab * bc * ca));
    }
    return k;
}

std::vector<Vec3> turnCurve(Vec3 from, Vec2 fromHeading, Vec3 to, Vec2 toHeading, int segments) {
    const Vec2 d0 = unit(fromHeading), d1 = unit(toHeading);
    const Vec2 gap = flat(to) - flat(from);
    const float span = glm::length(gap);
    const float turned = cross(d0, d1);
    if (std::abs(turned) < 1e-3f && glm::dot(d0, d1) > 0 && std::abs(cross(d0, gap)) < 1e-3f * std::max(span, 1.0f))
        return {from, to};
    // Handle lengths: where the two headings meet, scaled so that equal legs make a circular arc
    // (4/3 tan(a/4) of the radius for a turn through a).
    float h0 = span / 3.0f, h1 = span / 3.0f;
    if (std::abs(turned) > 1e-3f) {
        // Solves gap = t0 * d0 + t1 * d1, the distances from each end to the corner where the
        // headings meet. If either isn't positive, the corner lies behind an end and the handles
        // stay at a third of the span.
        const float t0 = cross(gap, d1) / turned, t1 = cross(d0, gap) / turned;
        if (t0 > 0 && t1 > 0) {
            const float angle = std::acos(glm::clamp(glm::dot(d0, d1), -1.0f, 1.0f));
            // A quarter turn gives 0.552, so 10 m legs get 5.52 m handles.
            const float share = 4.0f / 3.0f * std::tan(angle / 4.0f) / std::tan(angle / 2.0f);
            h0 = t0 * share;
            h1 = t1 * share;
        }
    } else {
        h0 = h1 = span * 0.6f;  // a U-shape: round it out
    }
    const Vec3 c0 = from + Vec3(d0.x, 0, d0.y) * h0;
    const Vec3 c1 = to - Vec3(d1.x, 0, d1.y) * h1;
    segments = std::max(segments, 2);
    std::vector<Vec3> out;
    out.reserve(static_cast<std::size_t>(segments) + 1);
    for (int i = 0; i <= segments; ++i)
        out.push_back(bezier(from, c0, c1, to, static_cast<float>(i) / static_cast<float>(segments)));
    return out;
}

Turn turnBetween(Vec2 from, Vec2 to) {
    const Vec2 a = unit(from), b = unit(to);
    const float ahead = glm::dot(a, b), side = glm::dot(b, rightOf(a));
    // 0.7071 is the cosine of 45 degrees: less than that off the heading is straight on, more than
    // 135 a U-turn.
    if (ahead > 0.7071f) return Turn::Straight;
    if (ahead < -0.7071f) return Turn::UTurn;
    return side > 0 ? Turn::Right : Turn::Left;
}

float polylineDistance(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    float best = std::numeric_limits<float>::infinity();
    if (a.empty() || b.empty()) return best;
    if (a.size() == 1 || b.size() == 1) {
        const std::vector<Vec3>& pt = a.size() == 1 ? a : b;
        const std::vector<Vec3>& line = a.size() == 1 ? b : a;
        if (line.size() == 1) return glm::length(flat(pt[0]) - flat(line[0]));
        for (std::size_t j = 0; j + 1 < line.size(); ++j)
            best = std::min(best, pointSegment(flat(pt[0]), flat(line[j]), flat(line[j + 1])));
        return best;
    }
    for (std::size_t i = 0; i + 1 < a.size(); ++i)
        for (std::size_t j = 0; j + 1 < b.size(); ++j) {
            const Vec2 p = flat(a[i]), q = flat(a[i + 1]), r = flat(b[j]), s = flat(b[j + 1]);
            if (segmentsCross(p, q, r, s)) return 0.0f;
            // Segments that don't cross are nearest at an end of one of them, so checking the four
            // ends is enough.
            best = std::min({best, pointSegment(p, r, s), pointSegment(q, r, s), pointSegment(r, p, q),
                             pointSegment(s, p, q)});
        }
    return best;
}

}
