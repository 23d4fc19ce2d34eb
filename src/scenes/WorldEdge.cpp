#include "scenes/WorldEdge.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <string>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/BasicShapes.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/models/CityModels.h"
#include "scenes/models/Palette.h"

namespace trelm {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kAround = 96;   // segments round the ring
constexpr int kAcross = 10;   // rings from inner to outer edge
constexpr float kRailHeight = 1.1f;
constexpr float kSlipwayMetres = 10.0f;

MaterialPtr material(const char* name, Color c, bool transparent = false) {
    auto m = std::make_shared<Material>(name);
    m->setColor(c);
    m->transparent = transparent;
    return m;
}

GameObject& meshObject(Scene& scene, GameObject& parent, const char* name, MeshData data, const MaterialPtr& m) {
    GameObject& o = scene.create(name, &parent);
    auto& r = o.addComponent<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>(std::string("Edge/") + name, std::move(data));
    r.setSharedMaterial(m);
    r.castShadows = false;
    return o;
}

// A box standing on y = base, from x0 to x1 along the quay at z.
void railPiece(Scene& scene, GameObject& parent, float x0, float x1, float z, float base, float height, float depth,
               const MaterialPtr& m, bool solid) {
    if (x1 - x0 < 0.1f) return;
    GameObject& o = meshObject(scene, parent, solid ? "Railing" : "Rail", BasicShapes::box({x1 - x0, height, depth}), m);
    o.transform().setPosition({(x0 + x1) * 0.5f, base + height * 0.5f, z});
    if (solid) o.addComponent<BoxCollider>().setSize({x1 - x0, height, depth});
}

}

float hillHeight(const WorldEdgeShape& s, Vec2 at) {
    const float r = glm::length(at);
    if (r <= s.innerRadius || r >= s.outerRadius) return 0;
    const float t = (r - s.innerRadius) / (s.outerRadius - s.innerRadius);
    const float angle = std::atan2(at.y, at.x);
    // Rolling tops: a few slow waves round the ring, never the same height twice in view.
    const float roll = 0.62f + 0.22f * std::sin(angle * 3.0f + 0.7f) + 0.16f * std::sin(angle * 7.0f + 2.1f);
    // The sea's side (towards -z, angle near -pi/2) sinks to nothing.
    const float seaward = std::clamp((std::sin(angle) + 0.45f) / 0.55f, 0.0f, 1.0f);
    const float profile = std::sin(t * kPi) * (0.6f + 0.4f * std::sin(t * kPi * 0.5f));
    return s.peakMetres * roll * profile * seaward;
}

MeshData hillRing(const WorldEdgeShape& s) {
    MeshData m;
    const auto at = [&](int i, int j) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / kAround;
        const float r = s.innerRadius + (s.outerRadius - s.innerRadius) * static_cast<float>(j) / kAcross;
        const Vec2 p(std::cos(angle) * r, std::sin(angle) * r);
        return Vec3(p.x, hillHeight(s, p) - 0.05f, p.y);
    };
    const Color low = {0.36f, 0.52f, 0.27f, 1}, high = {0.46f, 0.5f, 0.36f, 1};
    for (int i = 0; i <= kAround; ++i)
        for (int j = 0; j <= kAcross; ++j) {
            const Vec3 p = at(i, j);
            // Normal from the neighbours on either side, round and across.
            const Vec3 du = at(i + 1, j) - at(i - 1, j);
            const Vec3 dv = at(i, std::min(j + 1, kAcross)) - at(i, std::max(j - 1, 0));
            Vec3 n = glm::cross(dv, du);
            if (glm::dot(n, Vec3(0, 1, 0)) < 0) n = -n;
            const float h = std::clamp(p.y / s.peakMetres, 0.0f, 1.0f);
            const Color tint = {low.r + (high.r - low.r) * h, low.g + (high.g - low.g) * h, low.b + (high.b - low.b) * h, 1};
            m.vertices.push_back({p, glm::normalize(n), {0, 0}, tint});
        }
    const auto index = [](int i, int j) { return static_cast<std::uint32_t>(i * (kAcross + 1) + j); };
    for (int i = 0; i < kAround; ++i)
        for (int j = 0; j < kAcross; ++j) {
            const std::uint32_t a = index(i, j), b = index(i + 1, j), c = index(i + 1, j + 1), d = index(i, j + 1);
            // Counter-clockwise seen from above.
            m.indices.insert(m.indices.end(), {a, d, c, a, c, b});
        }
    return m;
}

void buildWorldEdge(Scene& scene, const std::vector<CityPlacement>& city) {
    GameObject& edge = scene.create("WorldEdge");
    float shore = std::numeric_limits<float>::lowest(), west = 0, east = 0;
    bool harbour = false;
    for (const CityPlacement& c : city)
        if (c.piece == CityPiece::Water) {
            const float half = CityModels::TileSize * 0.5f;
            if (!harbour) west = c.position.x - half, east = c.position.x + half;
            harbour = true;
            shore = std::max(shore, c.position.z + half);
            west = std::min(west, c.position.x - half);
            east = std::max(east, c.position.x + half);
        }

    meshObject(scene, edge, "Hills", hillRing({}), material("Hills", {1, 1, 1, 1}));
    if (!harbour) return;

    // The open sea, a little under the harbour's tiles, out to the horizon.
    GameObject& sea = meshObject(scene, edge, "Sea", BasicShapes::plane(2000, 1000, 1, {1, 1, 1, 1}),
                                 material("Sea", {0.13f, 0.42f, 0.66f, 1}));
    sea.transform().setPosition({0, CityModels::WaterLevel - 0.08f, shore - 500.0f});

    // Kerb and railing along the quay's edge, across the whole shore; the slipway at the harbour's
    // west end stays open.
    const MaterialPtr stone = material("QuayKerb", {0.58f, 0.57f, 0.55f, 1});
    const MaterialPtr paint = material("QuayRailing", {0.85f, 0.72f, 0.12f, 1});
    const float z = shore + 0.3f;
    const float gap0 = west + 4.0f, gap1 = gap0 + kSlipwayMetres;
    for (auto [x0, x1] : {std::pair{-1000.0f, gap0}, std::pair{gap1, 1000.0f}}) {
        railPiece(scene, edge, x0, x1, z, 0, 0.3f, 0.6f, stone, false);
        railPiece(scene, edge, x0, x1, z, 0, kRailHeight, 0.25f, paint, true);
    }
    // The slipway runs down from the quay's edge into the water, so a bus driven there goes in.
    constexpr float kRampLength = 14.0f, kRampDeg = 12.0f, kRampThick = 0.5f;
    const float drop = 0.5f * kRampLength * std::sin(glm::radians(kRampDeg));
    GameObject& ramp = meshObject(scene, edge, "Slipway", BasicShapes::box({kSlipwayMetres, kRampThick, kRampLength}), stone);
    ramp.transform().setPosition({(gap0 + gap1) * 0.5f, -drop - kRampThick * 0.5f, shore - 0.5f * kRampLength});
    ramp.transform().setEulerAngles({-kRampDeg, 0, 0});
    ramp.addComponent<BoxCollider>().setSize({kSlipwayMetres, kRampThick, kRampLength});
}

}
