/*
 * Generates building models from a footprint, a floor count and a style. building() first brings
 * the inputs into range, then fills separate mesh builders for walls, glass, roof and stickers,
 * and finally turns them into parts with their own material slots. Heights are measured from the
 * ground at y = 0, with the footprint centred on the origin. No random state is involved: the wall
 * colour is derived from the dimensions, so equal inputs give equal models.
 */
#include "scenes/models/BuildingModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "scenes/models/MaterialSlot.h"
#include "scenes/models/MeshBuilder.h"
#include "scenes/models/Palette.h"
#include "scenes/models/SplitMix64.h"

namespace trelm {
namespace {

constexpr float kMinSide = 3.0f;
// Without this gap the glass would lie in the same plane as the wall and flicker against it.
constexpr float kProud = 0.04f;  // glass sits this far off the wall

// One wall seen from outside; positions along it run from -half to +half.
struct Side {
    Vec3 normal;
    Vec3 across;  // to the right when facing the wall
    float half;   // half the wall's length
    float offset; // distance from the centre to the wall
};

// The +z wall must stay first, because the shop style takes entry 0 as its front. For the x walls
// width and depth swap roles: their length comes from `d` and their distance from `w`.
std::array<Side, 4> sidesOf(float w, float d) {
    return {{{{0, 0, 1}, {1, 0, 0}, w * 0.5f, d * 0.5f},
             {{0, 0, -1}, {-1, 0, 0}, w * 0.5f, d * 0.5f},
             {{1, 0, 0}, {0, 0, -1}, d * 0.5f, w * 0.5f},
             {{-1, 0, 0}, {0, 0, 1}, d * 0.5f, w * 0.5f}}};
}

// A window pane on a wall, counter-clockwise seen from outside.
void pane(MeshBuilder& b, const Side& s, Vec3 centre, float along0, float along1, float y0, float y1) {
    const Vec3 base = centre + s.normal * (s.offset + kProud);
    const Vec3 a0 = base + s.across * along0, a1 = base + s.across * along1;
    b.quad({a0.x, y0, a0.z}, {a1.x, y0, a1.z}, {a1.x, y1, a1.z}, {a0.x, y1, a0.z});
}

// Tall glass strips, one per bay, capped so towers stay inside the vertex budget.
void verticalStrips(MeshBuilder& b, Vec3 centre, float w, float d, float y0, float y1, int maxPerSide) {
    for (const Side& s : sidesOf(w, d)) {
        // At least one strip even on a wall shorter than a bay, and at most `maxPerSide`.
        const int n = std::clamp(static_cast<int>(2.0f * s.half / BuildingModels::BayWidth), 1, maxPerSide);
        // The bay is stretched to divide the wall evenly after the count is capped: 4 strips on a
        // 12 m wall give bays of 3 m.
        const float bay = 2.0f * s.half / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            const float mid = -s.half + bay * (static_cast<float>(i) + 0.5f);
            // The glass takes the middle 60 percent of the bay, 1.8 m of a 3 m one.
            pane(b, s, centre, mid - bay * 0.3f, mid + bay * 0.3f, y0, y1);
        }
    }
}

// A glass band around the building at every `step`-th floor.
void floorBands(MeshBuilder& b, float w, float d, int floors, int step) {
    for (int f = 0; f < floors; f += step) {
        const float y = static_cast<float>(f) * BuildingModels::FloorHeight;
        // Stops half a metre short of each corner; the smallest allowed side of 3 m still leaves 2
        // m of glass.
        for (const Side& s : sidesOf(w, d)) pane(b, s, Vec3(0.0f), -s.half + 0.5f, s.half - 0.5f, y + 1.0f, y + 2.3f);
    }
}

// Each wall palette needs four entries, since paletteIndex() returns 0 to 3 for all of them.
constexpr std::array<Color, 4> kOfficeWalls{Palette::rgb(0.62f, 0.70f, 0.80f), Palette::rgb(0.78f, 0.80f, 0.82f),
                                            Palette::rgb(0.55f, 0.62f, 0.66f), Palette::rgb(0.85f, 0.82f, 0.74f)};
constexpr std::array<Color, 4> kHomeWalls{Palette::rgb(0.85f, 0.55f, 0.38f), Palette::rgb(0.93f, 0.84f, 0.62f),
                                          Palette::rgb(0.72f, 0.40f, 0.32f), Palette::rgb(0.80f, 0.86f, 0.70f)};
constexpr std::array<Color, 4> kShopWalls{Palette::rgb(0.98f, 0.70f, 0.30f), Palette::rgb(0.45f, 0.75f, 0.90f),
                                          Palette::rgb(0.95f, 0.50f, 0.55f), Palette::rgb(0.60f, 0.85f, 0.50f)};

// Same inputs, same colour: the city looks the same every time it is rebuilt.
std::size_t paletteIndex(float w, float d, int floors) {
    // Sizes are rounded to tenths of a metre before hashing, so tiny float differences seldom
    // change the colour. The products may wrap, which is well defined for unsigned numbers.
    const std::uint64_t key = SplitMix64::mix(static_cast<std::uint64_t>(std::lround(w * 10.0f)) * 73856093u ^
                                              static_cast<std::uint64_t>(std::lround(d * 10.0f)) * 19349663u ^
                                              static_cast<std::uint64_t>(floors) * 83492791u);
    return static_cast<std::size_t>(key % 4);
}

Color wallColor(BuildingStyle style, std::size_t pick) {
    switch (style) {
        case BuildingStyle::Apartment: return kHomeWalls[pick];
        case BuildingStyle::Shop: return kShopWalls[pick];
        case BuildingStyle::Office:
        // Offices and towers share the palette returned after the switch.
        case BuildingStyle::Tower: break;
    }
    return kOfficeWalls[pick];
}

}

const char* BuildingModels::styleName(BuildingStyle style) {
    switch (style) {
        case BuildingStyle::Apartment: return "apartment";
        case BuildingStyle::Shop: return "shop";
        case BuildingStyle::Tower: return "tower";
        case BuildingStyle::Office: break;
    }
    return "office";
}

Model BuildingModels::building(float width, float depth, int floors, BuildingStyle style, LogTarget log) {
    // The comparisons are negated so that NaN, which fails every comparison, is caught here along
    // with sides that are too small.
    if (!(width >= kMinSide) || !(depth >= kMinSide) || floors < 1 || floors > MaxFloors) {
        log.warning("BuildingModels: clamping building " + std::to_string(width) + " x " + std::to_string(depth) +
                     " m, " + std::to_string(floors) + " floors");
        // NaN is replaced outright, as it has no nearest valid size.
        width = std::isfinite(width) ? std::max(width, kMinSide) : kMinSide;
        depth = std::isfinite(depth) ? std::max(depth, kMinSide) : kMinSide;
        floors = std::clamp(floors, 1, MaxFloors);
    }
    const float w = width, d = depth;
    const float h = static_cast<float>(floors) * FloorHeight;

    MeshBuilder body, glass, roof, stickers;
    body.setUvScale({1.0f / BayWidth, 1.0f / FloorHeight});
    Color glassColor = Palette::rgb(0.22f, 0.32f, 0.45f);

    switch (style) {
        case BuildingStyle::Office:
            glassColor = Palette::rgb(0.45f, 0.66f, 0.86f);
            body.box({0, h * 0.5f, 0}, {w, h, d});
            verticalStrips(glass, Vec3(0.0f), w, d, 1.0f, h - 0.6f, 6);
            // Centred 0.2 above the walls and 0.4 thick, so the slab rests on their top and
            // overhangs by 0.15 on each side. The smaller box then starts at h + 0.4, on the slab.
            roof.box({0, h + 0.2f, 0}, {w + 0.3f, 0.4f, d + 0.3f});
            roof.box({w * 0.1f, h + 0.9f, -d * 0.15f}, {w * 0.35f, 1.0f, d * 0.3f});
            break;
        case BuildingStyle::Apartment:
            body.box({0, h * 0.5f, 0}, {w, h, d});
            // Bands cost four panes a floor, so seven floors need 28; taller blocks switch to
            // strips, at most 20 panes whatever the height.
            if (floors <= 7) floorBands(glass, w, d, floors, 1);
            else verticalStrips(glass, Vec3(0.0f), w, d, 1.0f, h - 0.8f, 5);
            roof.box({0, h + 0.15f, 0}, {w + 0.2f, 0.3f, d + 0.2f});
            roof.box({-w * 0.25f, h + 1.3f, d * 0.15f}, {2.4f, 2.0f, 2.4f});  // stair hut
            break;
        case BuildingStyle::Shop: {
            body.box({0, h * 0.5f, 0}, {w, h, d});
            const Side front = sidesOf(w, d)[0];
            pane(glass, front, Vec3(0.0f), -front.half + 0.5f, front.half - 0.5f, 0.3f, 2.6f);
            // Floor 0 already has the shop window. Upper windows stop after the eighth floor, and
            // only the front gets any.
            for (int f = 1; f < std::min(floors, 8); ++f) {
                const float y = static_cast<float>(f) * FloorHeight;
                pane(glass, front, Vec3(0.0f), -front.half + 0.8f, front.half - 0.8f, y + 1.0f, y + 2.3f);
            }
            roof.box({0, h + 0.15f, 0}, {w + 0.2f, 0.3f, d + 0.2f});
            stickers.setColor(Palette::White);
            stickers.taperedBox({0, 2.8f, d * 0.5f + 0.6f}, {w - 0.6f, 1.2f}, {w - 0.6f, 0.0f}, 0.5f, -0.6f);  // awning
            stickers.box({0, h + 0.75f, d * 0.5f - 0.2f}, {w * 0.6f, 0.9f, 0.2f});  // roof sign
            break;
        }
        case BuildingStyle::Tower: {
            // The wide base takes about 60 percent of the floors, rounded to whole ones: 6 of 10.
            // The upper part has 70 percent of the width and depth.
            const float lower = std::round(static_cast<float>(floors) * 0.6f) * FloorHeight;
            body.box({0, lower * 0.5f, 0}, {w, lower, d});
            body.box({0, (lower + h) * 0.5f, 0}, {w * 0.7f, h - lower, d * 0.7f});
            verticalStrips(glass, Vec3(0.0f), w, d, 1.0f, lower - 0.5f, 3);
            verticalStrips(glass, Vec3(0.0f), w * 0.7f, d * 0.7f, lower + 0.5f, h - 0.5f, 2);
            // An octagonal crown gives towers a skyline shape no other style has.
            const float cx = w * 0.225f, cz = d * 0.225f, cut = std::min(cx, cz) * 0.4f;
            roof.extrude({{-cx + cut, -cz}, {cx - cut, -cz}, {cx, -cz + cut}, {cx, cz - cut}, {cx - cut, cz},
                          {-cx + cut, cz}, {-cx, cz - cut}, {-cx, -cz + cut}},
                         h, h + 1.5f, false);
            roof.cylinder({0, h + 4.5f, 0}, 0.15f, 6.0f, 6, false);  // antenna
            break;
        }
    }

    // Uses the sizes after clamping, so an out-of-range request gets the colour of the building it
    // became.
    const std::size_t pick = paletteIndex(w, d, floors);
    const Color wall = wallColor(style, pick);
    Model m(std::string("building.") + styleName(style));
    m.addPart("Body", MaterialSlot::Wall, wall, body.take());
    m.addPart("Glass", MaterialSlot::Glass, glassColor, glass.take());
    m.addPart("Roof", MaterialSlot::Roof, Palette::Roof, roof.take());
    // Only shops add sticker geometry, so other styles get no empty part. The offset of 2 in a
    // palette of 4 can never give the wall's own entry: 3 becomes 1.
    if (!stickers.mesh().vertices.empty()) {
        // Awning and sign take another shop colour so they stand out from the wall.
        m.addPart("Stickers", MaterialSlot::Sticker, kShopWalls[(pick + 2) % kShopWalls.size()], stickers.take());
    }
    return m;
}

}
