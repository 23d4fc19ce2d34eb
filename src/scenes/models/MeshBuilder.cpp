/*
 * Turns simple solids, planes and extruded footprints into one indexed triangle mesh. Every shape
 * ends in face(), which drops degenerate polygons, applies the current transform and appends
 * vertices with one flat normal and projected UVs. Closed solids get there through convexFace(),
 * which uses a point inside the solid to turn faces outward, and round ones are first swept from a
 * profile by lathe(). Colour, transform and UV scale persist between calls and affect only faces
 * added later. take() hands over the mesh but leaves those settings in place.
 */
#include "scenes/models/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"

namespace trelm {
namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kPi = 3.14159265359f;
// Corners closer than this are one corner: collapsed edges turn quads into triangles.
constexpr float kSamePoint = 1e-5f;
// Twice the area below which a face is dropped as degenerate.
constexpr float kMinDoubleArea = 1e-9f;

// Area-weighted normal of a polygon (length is twice its area); robust for slightly warped quads.
Vec3 newell(const std::vector<Vec3>& p) {
    // Sums over every edge, including the closing one back to the first corner. The result points
    // toward the side from which the corners run counter-clockwise.
    Vec3 n(0.0f);
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec3& a = p[i];
        const Vec3& b = p[(i + 1) % p.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// Positive when o, a, b turn counter-clockwise, negative when clockwise, and zero when they lie on
// one line.
float cross2(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Twice the enclosed area: positive for counter-clockwise corners, negative for clockwise ones.
float signedArea2(const std::vector<Vec2>& poly) {
    float a = 0.0f;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2& p = poly[i];
        const Vec2& q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a;
}

// Ear clipping; triangles keep the polygon's winding. Fine for footprints of a dozen corners.
std::vector<std::uint32_t> earClip(const std::vector<Vec2>& poly) {
    // Multiplying the turn tests by this sign lets the same comparisons serve both windings.
    const float s = signedArea2(poly) >= 0.0f ? 1.0f : -1.0f;
    std::vector<std::uint32_t> left(poly.size());
    std::iota(left.begin(), left.end(), 0u);
    std::vector<std::uint32_t> out;
    // Each pass cuts off one corner and the last three are left to the fan below. A square gives
    // {3, 0, 1} first and then {1, 2, 3}.
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const std::uint32_t a = left[(i + left.size() - 1) % left.size()];
            const std::uint32_t b = left[i];
            const std::uint32_t c = left[(i + 1) % left.size()];
            // Reflex and straight corners cannot be ears, so they are skipped.
            if (cross2(poly[a], poly[b], poly[c]) * s <= 0.0f) continue;
            bool blocked = false;
            for (std::uint32_t k : left) {
                if (k == a || k == b || k == c) continue;
                const Vec2 p = poly[k];
                // Points on the triangle's border count as blocking too, because cutting there
                // could make the remaining outline touch itself.
                if (cross2(poly[a], poly[b], p) * s >= 0.0f && cross2(poly[b], poly[c], p) * s >= 0.0f &&
                    cross2(poly[c], poly[a], p) * s >= 0.0f) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            out.insert(out.end(), {a, b, c});
            // Erasing inside the loop is fine because setting `clipped` ends it before the next
            // index is read.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // Self-touching or collinear leftovers: a fan keeps the cap closed rather than dropping it.
        if (!clipped) break;
    }
    for (std::size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}

}

// New faces are appended after the given mesh; face() offsets its indices by the vertices already
// present.
MeshBuilder::MeshBuilder(MeshData start) : mesh_(std::move(start)) {}

void MeshBuilder::setColor(Color color) {
    color_ = color;
}

void MeshBuilder::setTransform(const glm::mat4& transform) {
    transform_ = transform;
    // A negative determinant means the transform mirrors, for example a scale of -1 on one axis.
    // face() needs this to keep the winding and normals right.
    mirrored_ = glm::determinant(glm::mat3(transform)) < 0.0f;
}

void MeshBuilder::setTransform(Vec3 position, Quat rotation, Vec3 scale) {
    // Points are scaled first, then rotated, then moved.
    setTransform(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
                 glm::scale(glm::mat4(1.0f), scale));
}

void MeshBuilder::resetTransform() {
    // Goes through setTransform so that the mirrored flag is cleared as well.
    setTransform(glm::mat4(1.0f));
}

void MeshBuilder::setUvScale(Vec2 repeatsPerMetre) {
    uvScale_ = repeatsPerMetre;
}

void MeshBuilder::face(std::vector<Vec3> pts, const std::vector<std::uint32_t>* triangles) {
    // Neighbouring duplicate corners are merged only when no triangle list is given, since such a
    // list refers to corners by position and removing one would shift the rest.
    if (!triangles) {
        std::vector<Vec3> kept;
        kept.reserve(pts.size());
        for (const Vec3& p : pts)
            if (kept.empty() || glm::distance(p, kept.back()) > kSamePoint) kept.push_back(p);
        while (kept.size() > 1 && glm::distance(kept.front(), kept.back()) <= kSamePoint) kept.pop_back();
        pts.swap(kept);
    }
    if (pts.size() < 3) return;
    const Vec3 localNormal = newell(pts);
    // Area is checked both before and after the transform, because a scale near zero can flatten a
    // sound polygon and its normal could then not be normalised.
    if (glm::length(localNormal) < kMinDoubleArea) return;

    std::vector<Vec3> placed(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) placed[i] = Vec3(transform_ * glm::vec4(pts[i], 1.0f));
    Vec3 normal = newell(placed);
    if (glm::length(normal) < kMinDoubleArea) return;
    // A mirroring transform flips the winding; flip it back so faces stay counter-clockwise outside.
    normal = glm::normalize(normal) * (mirrored_ ? -1.0f : 1.0f);

    // UVs come from the untransformed points, so moving, turning or scaling a shape does not
    // change how its texture lies.
    const Vec3 n = glm::normalize(localNormal);
    Vec3 uAxis(1, 0, 0), vAxis(0, 0, -1);
    // Mostly horizontal faces are projected from above. Others use world up as V and a level axis
    // as U: a face toward +Z gets U along +X. The 0.7 limit also keeps the cross product well away
    // from zero.
    if (std::abs(n.y) <= 0.7f) {
        uAxis = glm::normalize(glm::cross(Vec3(0, 1, 0), n));
        vAxis = Vec3(0, 1, 0);
    }

    // Taken before any vertex is added. Faces never share vertices, even at equal positions, which
    // keeps the edges hard.
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vec2 uv(glm::dot(pts[i], uAxis), glm::dot(pts[i], vAxis));
        mesh_.vertices.push_back({placed[i], normal, uv * uvScale_, color_});
    }
    auto emit = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (mirrored_) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {base + a, base + b, base + c});
    };
    if (triangles) {
        for (std::size_t i = 0; i + 2 < triangles->size(); i += 3)
            emit((*triangles)[i], (*triangles)[i + 1], (*triangles)[i + 2]);
    } else {
        // A fan from corner 0 suits only convex outlines: a quad gives (0, 1, 2) and (0, 2, 3).
        // Concave ones must bring their own triangles.
        for (std::uint32_t i = 1; i + 1 < pts.size(); ++i) emit(0, i, i + 1);
    }
}

// Callers may list the corners in either direction, but must keep them in order around the edge.
// `inside` has to lie behind the face, as seen from outside the solid.
void MeshBuilder::convexFace(std::vector<Vec3> pts, Vec3 inside) {
    const Vec3 n = newell(pts);
    Vec3 centroid(0.0f);
    for (const Vec3& p : pts) centroid += p;
    centroid /= static_cast<float>(pts.size());
    // Only the sign matters here, so the normal is left unnormalised.
    if (glm::dot(n, centroid - inside) < 0.0f) std::reverse(pts.begin(), pts.end());
    face(std::move(pts));
}

namespace {

// A solid with no extent in some direction would only leave two faces back to back.
bool flat(Vec3 size) {
    // Written as a negated test so that NaN sizes count as flat too.
    return !(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f);
}

}

void MeshBuilder::box(Vec3 center, Vec3 size) {
    if (flat(size)) return;
    const Vec3 h = size * 0.5f;
    const Vec3 c = center;
    // Hexahedron order: the four bottom corners around the edge, then the top ones directly above
    // them in the same order.
    hexahedron({c + Vec3(-h.x, -h.y, -h.z), c + Vec3(h.x, -h.y, -h.z), c + Vec3(h.x, -h.y, h.z),
                c + Vec3(-h.x, -h.y, h.z), c + Vec3(-h.x, h.y, -h.z), c + Vec3(h.x, h.y, -h.z),
                c + Vec3(h.x, h.y, h.z), c + Vec3(-h.x, h.y, h.z)});
}

void MeshBuilder::bevelBox(Vec3 c, Vec3 size, float bevel) {
    if (flat(size)) return;
    // Stopping just short of half the smallest side keeps the flat faces from vanishing: a bevel
    // of 1 on a unit cube becomes 0.49.
    const float b = std::min(bevel, 0.49f * std::min({size.x, size.y, size.z}));
    if (b <= 0.0f) {
        box(c, size);
        return;
    }
    const Vec3 h = size * 0.5f;
    const Vec3 in = h - Vec3(b);
    // Corner `s` (a sign per axis) as it sits on the flat face across `axis`.
    auto at = [&](Vec3 s, int axis) {
        // The corner is pulled in by the bevel on all axes, then pushed back out to full size on
        // `axis`. Each box corner thus yields three points, one per adjoining face.
        Vec3 p = s * in;
        p[axis] = s[axis] * h[axis];
        return c + p;
    };
    const float signs[2] = {-1.0f, 1.0f};
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (float side : signs) {
            std::vector<Vec3> f;
            // The sign pairs go around the face in order; any other order could give a crossed
            // quad.
            for (auto [su, sv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
                Vec3 s;
                s[axis] = side;
                s[u] = su;
                s[v] = sv;
                f.push_back(at(s, axis));
            }
            convexFace(std::move(f), c);
        }
    }
    // The twelve edge strips: `t` is the axis the edge runs along, and the strip joins the two
    // flat faces that meet there.
    for (int t = 0; t < 3; ++t) {
        const int a = (t + 1) % 3, bAxis = (t + 2) % 3;
        for (float sa : signs) {
            for (float sb : signs) {
                Vec3 s0, s1;
                s0[a] = s1[a] = sa;
                s0[bAxis] = s1[bAxis] = sb;
                s0[t] = -1.0f;
                s1[t] = 1.0f;
                convexFace({at(s0, a), at(s1, a), at(s1, bAxis), at(s0, bAxis)}, c);
            }
        }
    }
    for (float sx : signs)
        for (float sy : signs)
            for (float sz : signs) {
                // The three points of a box corner form the small triangle that closes the gap
                // between its strips.
                const Vec3 s(sx, sy, sz);
                convexFace({at(s, 0), at(s, 1), at(s, 2)}, c);
            }
}

void MeshBuilder::wedge(Vec3 center, Vec3 size) {
    // The top has no depth and is shifted by half the depth, so the ridge stands over the +Z edge
    // and the slope falls to -Z. face() drops the collapsed top and turns the two side quads into
    // triangles.
    taperedBox(center - Vec3(0, size.y * 0.5f, 0), {size.x, size.z}, {size.x, 0.0f}, size.y, size.z * 0.5f);
}

void MeshBuilder::taperedBox(Vec3 base, Vec2 bottom, Vec2 top, float height, float topShiftZ) {
    if (!(height > 0.0f)) return;
    const Vec2 b = bottom * 0.5f, t = top * 0.5f;
    const Vec3 up = base + Vec3(0, height, topShiftZ);
    hexahedron({base + Vec3(-b.x, 0, -b.y), base + Vec3(b.x, 0, -b.y), base + Vec3(b.x, 0, b.y),
                base + Vec3(-b.x, 0, b.y), up + Vec3(-t.x, 0, -t.y), up + Vec3(t.x, 0, -t.y),
                up + Vec3(t.x, 0, t.y), up + Vec3(-t.x, 0, t.y)});
}

// Corners 0 to 3 go around one end and 4 to 7 around the other, each matching the one four places
// earlier. The average of all eight serves as the inside point, so the shape should be convex.
void MeshBuilder::hexahedron(const std::array<Vec3, 8>& c) {
    Vec3 inside(0.0f);
    for (const Vec3& p : c) inside += p;
    inside /= 8.0f;
    convexFace({c[0], c[1], c[2], c[3]}, inside);
    convexFace({c[4], c[5], c[6], c[7]}, inside);
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        convexFace({c[i], c[j], c[j + 4], c[i + 4]}, inside);
    }
}

// Sweeps a profile of (radius, height) points around the vertical axis through `origin`. Since
// convexFace orients the bands, `inside` must lie on the inner side of every one of them.
void MeshBuilder::lathe(const std::vector<Vec2>& profile, Vec3 origin, int segments, Vec3 inside) {
    segments = std::max(3, segments);
    auto ring = [&](Vec2 rp, int j) {
        // The modulo makes the last column reuse angle zero exactly, so rounding cannot leave a
        // crack at the seam.
        const float a = kTwoPi * static_cast<float>(j % segments) / static_cast<float>(segments);
        return origin + Vec3(rp.x * std::cos(a), rp.y, rp.x * std::sin(a));
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vec2 p = profile[i], q = profile[i + 1];
        // A segment lying on the axis sweeps no surface.
        if (p.x <= 0.0f && q.x <= 0.0f) continue;
        // A flat band touching the axis is a cap: one polygon instead of a fan of slivers.
        if (std::abs(p.y - q.y) <= kSamePoint && (p.x <= 0.0f || q.x <= 0.0f)) {
            const Vec2 rim(std::max(p.x, q.x), p.y);
            std::vector<Vec3> disc;
            for (int j = 0; j < segments; ++j) disc.push_back(ring(rim, j));
            convexFace(std::move(disc), inside);
            continue;
        }
        // Where a band ends on the axis, two corners of the quad coincide and face() reduces it to
        // a triangle.
        for (int j = 0; j < segments; ++j) convexFace({ring(p, j), ring(p, j + 1), ring(q, j + 1), ring(q, j)}, inside);
    }
}

void MeshBuilder::cylinder(Vec3 center, float radius, float height, int segments, bool caps) {
    if (flat({radius, height, radius})) return;
    const float h = height * 0.5f;
    // Without caps this is an open tube whose wall still faces outward. Starting and ending the
    // profile on the axis is what makes lathe() add the discs.
    std::vector<Vec2> profile{{radius, -h}, {radius, h}};
    if (caps) profile = {{0.0f, -h}, {radius, -h}, {radius, h}, {0.0f, h}};
    lathe(profile, center, segments, center);
}

void MeshBuilder::cone(Vec3 baseCenter, float radius, float height, int segments) {
    if (flat({radius, height, radius})) return;
    // The first profile segment gives the base disc and the second the slope. A point a quarter of
    // the way up lies inside both.
    lathe({{0.0f, 0.0f}, {radius, 0.0f}, {0.0f, height}}, baseCenter, segments,
          baseCenter + Vec3(0, height * 0.25f, 0));
}

void MeshBuilder::sphere(Vec3 center, float radius, int segments, int rings) {
    if (!(radius > 0.0f)) return;
    // Two rings are the least that enclose a volume: pole, equator, pole.
    rings = std::max(2, rings);
    std::vector<Vec2> profile;
    for (int k = 0; k <= rings; ++k) {
        const float phi = -kPi * 0.5f + kPi * static_cast<float>(k) / static_cast<float>(rings);
        // The poles get a radius of exactly zero, since the rounded cosine there could leave a
        // tiny ring instead of a point.
        profile.emplace_back(k == 0 || k == rings ? 0.0f : radius * std::cos(phi), radius * std::sin(phi));
    }
    lathe(profile, center, segments, center);
}

void MeshBuilder::capsule(Vec3 center, float radius, float height, int segments, int rings) {
    if (!(radius > 0.0f)) return;
    const int perEnd = std::max(1, rings / 2);
    // `height` includes both round ends: height 2 with radius 0.5 puts the end centres 0.5 from
    // the middle. Heights under twice the radius give a plain sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    std::vector<Vec2> profile;
    for (int k = 0; k <= perEnd; ++k) {
        const float phi = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(k) / static_cast<float>(perEnd);
        profile.emplace_back(k == 0 ? 0.0f : radius * std::cos(phi), -half + radius * std::sin(phi));
    }
    // This end starts with its own full-radius ring, so the segment from the previous ring to it
    // forms the straight side. When `half` is zero the rings coincide and face() drops that band.
    for (int k = 0; k <= perEnd; ++k) {
        const float phi = kPi * 0.5f * static_cast<float>(k) / static_cast<float>(perEnd);
        profile.emplace_back(k == perEnd ? 0.0f : radius * std::cos(phi), half + radius * std::sin(phi));
    }
    lathe(profile, center, segments, center);
}

// The caller's winding decides which way the face looks: counter-clockwise as seen from the
// visible side. No inside point corrects it, and the same holds for triangle().
void MeshBuilder::quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    face({a, b, c, d});
}

void MeshBuilder::triangle(Vec3 a, Vec3 b, Vec3 c) {
    face({a, b, c});
}

void MeshBuilder::plane(Vec3 center, Vec2 size, int cellsX, int cellsZ) {
    cellsX = std::max(1, cellsX);
    cellsZ = std::max(1, cellsZ);
    const Vec2 cell(size.x / static_cast<float>(cellsX), size.y / static_cast<float>(cellsZ));
    const Vec3 corner = center - Vec3(size.x * 0.5f, 0, size.y * 0.5f);
    for (int i = 0; i < cellsX; ++i) {
        for (int k = 0; k < cellsZ; ++k) {
            const Vec3 p = corner + Vec3(cell.x * static_cast<float>(i), 0, cell.y * static_cast<float>(k));
            // This corner order makes every cell face +Y. Cells do not share vertices, so a 3 by 3
            // plane has 36.
            face({p, p + Vec3(0, 0, cell.y), p + Vec3(cell.x, 0, cell.y), p + Vec3(cell.x, 0, 0)});
        }
    }
}

void MeshBuilder::extrude(const std::vector<Vec2>& footprint, float bottom, float top, bool bottomCap, LogTarget log) {
    if (footprint.size() < 3) {
        log.warning("MeshBuilder: extrude needs at least 3 footprint corners, got " +
                     std::to_string(footprint.size()));
        return;
    }
    // Swapped heights are accepted, but a footprint or height with practically no extent adds
    // nothing and logs nothing.
    if (top < bottom) std::swap(top, bottom);
    if (top - bottom <= kSamePoint || std::abs(signedArea2(footprint)) <= kMinDoubleArea) return;
    // Walls below face outward for a footprint that runs clockwise in (x, z).
    std::vector<Vec2> poly = footprint;
    if (signedArea2(poly) > 0.0f) std::reverse(poly.begin(), poly.end());

    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % n];
        // Each wall is a separate face, so corners of the footprint stay sharp.
        face({{a.x, bottom, a.y}, {b.x, bottom, b.y}, {b.x, top, b.y}, {a.x, top, a.y}});
    }
    const std::vector<std::uint32_t> tris = earClip(poly);
    std::vector<Vec3> cap(n);
    for (std::size_t i = 0; i < n; ++i) cap[i] = {poly[i].x, top, poly[i].y};
    // The triangle list is passed along because a concave footprint cannot be filled by a fan. The
    // clockwise (x, z) order makes this cap face up.
    face(cap, &tris);
    if (!bottomCap) return;
    // The underside runs the corners backwards so its normal points down; the same triangles,
    // renumbered onto the reversed corners and wound the other way, cover it.
    for (std::size_t i = 0; i < n; ++i) cap[i].y = bottom;
    std::reverse(cap.begin(), cap.end());
    const auto last = static_cast<std::uint32_t>(n - 1);
    std::vector<std::uint32_t> under(tris.size());
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        // With four corners `last` is 3, so triangle {3, 0, 1} becomes {0, 2, 3}: the same three
        // points in the opposite direction.
        under[i] = last - tris[i];
        under[i + 1] = last - tris[i + 2];
        under[i + 2] = last - tris[i + 1];
    }
    face(cap, &under);
}

// Refers to the builder's live mesh, so later shapes show up in it and take() empties it.
const MeshData& MeshBuilder::mesh() const {
    return mesh_;
}

MeshData MeshBuilder::take() {
    MeshData out = std::move(mesh_);
    // Resets the moved-from mesh to a known empty state, so the builder can start another one with
    // the same colour, transform and UV scale.
    mesh_ = {};
    return out;
}

}
