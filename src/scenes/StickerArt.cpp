/*
 * Paints the tyre treads and sticker designs pixel by pixel, with no image files. A sticker is a
 * list of Shapes, point tests in pixel coordinates with y running downwards, which paint() samples
 * into the alpha of an all-white 256 x 72 picture. A tread takes another path: tread() asks a
 * groove function for the depth at each texel of a 64 x 64 square and turns it into grey. Both
 * public methods paint afresh on every call, so a caller that wants to share the textures has to
 * keep the result.
 */
#include "scenes/StickerArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/i18n/Marker.h"

namespace trelm {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kTreadSize = 64;
constexpr int kStickerWidth = 256;
constexpr int kStickerHeight = 72;

using Shape = std::function<bool(float x, float y)>;

// Even-odd rule: a ray from the point runs towards larger x and each edge it crosses flips `in`,
// so an odd count means inside. The winding order of the points doesn't matter, and j trails i so
// that the last point joins the first.
bool insidePolygon(const std::vector<Vec2>& poly, float x, float y) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vec2 a = poly[i], b = poly[j];
        // The first test holds only when the edge's ends lie on different sides of y, so b.y - a.y
        // is never zero in the division. Counting just one end as above also keeps a corner shared
        // by two edges from being crossed twice by mistake.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// White where any shape covers the pixel, with 4 x 4 samples a pixel so the edges come out smooth.
TextureData paint(int width, int height, const std::vector<Shape>& shapes) {
    TextureData t = TextureData::blank(width, height);
    constexpr int kSamples = 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid, at 1/8, 3/8, 5/8 and 7/8 of the
                    // pixel.
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
                    // A sample counts once however many shapes cover it, so overlapping shapes
                    // merge and their shared area is no more opaque.
                    if (std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return s(px, py); })) ++hits;
                }
            // Coverage goes into alpha alone: 8 hits of 16 give 0.5. The colour stays white even
            // where alpha is 0, so filtering across an edge blends in no dark fringe.
            t.set(x, y, {1, 1, 1, static_cast<float>(hits) / (kSamples * kSamples)});
        }
    return t;
}

// Needs at least one point, because the bounds start from points[0]. The box is worked out once
// here and tested first on each sample, which spares most far-off samples the walk round every
// edge.
Shape polygon(std::vector<Vec2> points) {
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (Vec2 p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return [points = std::move(points), x0, x1, y0, y1](float x, float y) {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && insidePolygon(points, x, y);
    };
}

// Both radii are inclusive; an inner radius of 0 would give a full disc.
Shape ring(Vec2 centre, float outer, float inner) {
    return [=](float x, float y) {
        const float d = glm::length(Vec2(x, y) - centre);
        return d <= outer && d >= inner;
    };
}

// Tongues of fire rising from the bottom edge, leaning back.
std::vector<Shape> flames() {
    std::vector<Shape> out;
    const float h = kStickerHeight;
    for (int i = 0; i < 9; ++i) {
        // Centres run from 18 to 238. Each tongue is 30 wide at its foot, more than the 27.5 step,
        // so neighbours overlap by 2.5 pixels and leave no gap along the bottom.
        const float cx = 18.0f + 27.5f * static_cast<float>(i);
        // The sine varies the heights in a repeatable way, between 0.55 and 0.95 of the picture:
        // the first tongue is 39.6 pixels tall and none can pass 68.4, so no tip is cut off.
        const float height = h * (0.55f + 0.4f * std::abs(std::sin(static_cast<float>(i) * 1.7f)));
        const float half = 15.0f;
        std::vector<Vec2> p;
        constexpr int kSteps = 12;
        for (int k = 0; k <= kSteps; ++k) {  // up the left edge
            const float t = static_cast<float>(k) / kSteps;
            // The width term shrinks to 0 at t = 1 while the lean grows to 9, so the tip stands 9
            // pixels to the right of cx.
            p.push_back({cx - half * std::pow(1.0f - t, 0.8f) + 9.0f * t * t, h - height * t});
        }
        // Starts one step below the tip, which the left edge has already added. The larger
        // exponent narrows this side sooner and the 0.92 keeps it lower, and that bends the tip.
        for (int k = kSteps - 1; k >= 0; --k) {  // and down the right, the tip curling over
            const float t = static_cast<float>(k) / kSteps;
            p.push_back({cx + half * std::pow(1.0f - t, 1.4f) + 9.0f * t * t, h - height * t * 0.92f});
        }
        out.push_back(polygon(std::move(p)));
    }
    return out;
}

// Three racing stripes with raked ends.
std::vector<Shape> stripes() {
    std::vector<Shape> out;
    const float rows[][2] = {{8, 22}, {30, 42}, {50, 58}};
    for (const auto& r : rows) {
        // The slant follows the stripe's height: the first row is 14 deep, so its ends shift by
        // 11.2, from x = 17.2 at the top left to 6 at the bottom left.
        const float rake = (r[1] - r[0]) * 0.8f;
        out.push_back(polygon({{6 + rake, r[0]}, {250, r[0]}, {250 - rake, r[1]}, {6, r[1]}}));
    }
    return out;
}

std::vector<Vec2> star(Vec2 c, float outer, float inner, float turn) {
    std::vector<Vec2> p;
    for (int k = 0; k < 10; ++k) {
        // Ten points, 36 degrees apart. The quarter turn taken off puts the first outer point
        // straight up, since y runs downwards.
        const float a = turn + kPi * static_cast<float>(k) / 5.0f - kPi * 0.5f;
        const float r = k % 2 == 0 ? outer : inner;
        p.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return p;
}

std::vector<Shape> stars() {
    std::vector<Shape> out;
    for (int i = 0; i < 5; ++i) {
        const float big = i % 2 == 0 ? 32.0f : 22.0f;
        // Centres are 50 apart from x = 28 to 228, large and small by turns, each star turned 0.2
        // radians further than the one before.
        out.push_back(polygon(star({28.0f + 50.0f * static_cast<float>(i), 38.0f}, big, big * 0.42f, 0.2f * i)));
    }
    return out;
}

// A seven-segment digit in a box from (x, y), `w` x `h`, stroke `s`.
void digit(std::vector<Shape>& out, int value, float x, float y, float w, float h, float s) {
    // Segments a (top), b, c (right), d (bottom), e, f (left), g (middle).
    static const char* lit[] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    // The middle line, where the upper and lower side segments meet. For the 0 drawn at y = 12
    // with height 48 it is 36.
    const float m = y + h * 0.5f;
    const auto bar = [&](float x0, float y0, float x1, float y1) { out.push_back(polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})); };
    // Only the last decimal digit is drawn, and `value` must not be negative, as % would keep the
    // sign and index before the table. Segments overlap at the corners, which paint() merges.
    for (const char* c = lit[value % 10]; *c; ++c) switch (*c) {
        case 'a': bar(x, y, x + w, y + s); break;
        case 'b': bar(x + w - s, y, x + w, m); break;
        case 'c': bar(x + w - s, m, x + w, y + h); break;
        case 'd': bar(x, y + h - s, x + w, y + h); break;
        case 'e': bar(x, m, x + s, y + h); break;
        case 'f': bar(x, y, x + s, m); break;
        case 'g': bar(x, m - s * 0.5f, x + w, m + s * 0.5f); break;
        }
}

// A racing number, 07, in a roundel, with a speed line either side.
std::vector<Shape> number() {
    std::vector<Shape> out;
    out.push_back(ring({128, 36}, 34, 28));
    // The 0 covers x 100 to 122 and the 7 covers 134 to 156, which centres the pair on the ring's
    // x of 128.
    digit(out, 0, 100, 12, 22, 48, 6);
    digit(out, 7, 134, 12, 22, 48, 6);
    out.push_back(polygon({{10, 30}, {84, 30}, {80, 42}, {6, 42}}));
    out.push_back(polygon({{176, 30}, {250, 30}, {246, 42}, {172, 42}}));
    return out;
}

// A lightning bolt along the flank.
std::vector<Shape> bolt() {
    return {polygon({{4, 30}, {92, 18}, {86, 34}, {172, 10}, {166, 30}, {252, 6}, {170, 50}, {176, 36}, {90, 60},
                     {96, 44}, {6, 52}})};
}

// A chequered band, two rows deep.
std::vector<Shape> chequer() {
    std::vector<Shape> out;
    constexpr float kCell = 16;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 16; ++col) {
            // Only cells with an even row + col are painted, so the second row starts one cell
            // later. Sixteen columns of 16 pixels fill the 256 width exactly.
            if ((row + col) % 2) continue;
            const float x = kCell * static_cast<float>(col), y = 20.0f + kCell * static_cast<float>(row);
            out.push_back(polygon({{x, y}, {x + kCell, y}, {x + kCell, y + kCell}, {x, y + kCell}}));
        }
    // Thin border lines, each 3 pixels clear of the cells, which span y 20 to 52.
    out.push_back(polygon({{0, 14}, {256, 14}, {256, 17}, {0, 17}}));
    out.push_back(polygon({{0, 55}, {256, 55}, {256, 58}, {0, 58}}));
    return out;
}

// A grey tread: `groove(x, y)` says how deep the rubber is cut at a point of the 0..1 square.
TexturePtr tread(const std::string& name, const std::function<float(float, float)>& groove) {
    TextureData t = TextureData::blank(kTreadSize, kTreadSize);
    constexpr float kRubber = 0.64f, kCut = 0.26f;
    for (int y = 0; y < kTreadSize; ++y)
        for (int x = 0; x < kTreadSize; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / kTreadSize, v = (static_cast<float>(y) + 0.5f) / kTreadSize;
            // Depth 0 gives 0.64, full depth 0.26 and half depth 0.45. The clamp lets a groove
            // function overshoot without leaving that range.
            const float g = kRubber + (kCut - kRubber) * std::clamp(groove(u, v), 0.0f, 1.0f);
            t.set(x, y, {g, g, g, 1});
        }
    return std::make_shared<Texture>(name, std::move(t));
}

// 1 inside a band `half` wide around lines spaced `period` apart, 0 outside, with soft edges.
float band(float value, float period, float half) {
    // Distance to the nearest multiple of `period`. With period 0.25 and half 0.05, a value of
    // 0.27 is 0.02 from the line at 0.25 and comes out 1, while 0.31 is 0.06 away and comes out 0.
    const float d = std::abs(value / period - std::round(value / period)) * period;
    // The edge is a ramp 0.015 wide, centred on `half`, where the result is 0.5.
    return std::clamp((half - d) / 0.015f + 0.5f, 0.0f, 1.0f);
}

}

std::vector<StickerArt::Picture> StickerArt::tyrePatterns() {
    std::vector<Picture> out;
    // Order matters: VehicleLooks keeps only the textures, so a pattern is known by its position.
    // The periods, 0.25 and 0.5, divide the square evenly, so opposite edges match when a tread is
    // repeated.
    out.push_back({N_("Road"), tread("Tread/Road", [](float, float v) { return band(v, 0.25f, 0.05f); })});
    out.push_back({N_("Blocks"), tread("Tread/Blocks", [](float u, float v) {
                       return std::max(band(u, 0.5f, 0.06f), band(v, 0.25f, 0.05f));
                   })});
    out.push_back({N_("Chevron"), tread("Tread/Chevron", [](float u, float v) {
                       // Distance from the centre line bends the grooves into a V; both sides of
                       // the square are shifted by the same 0.3, so they still meet.
                       return band(v + std::abs(u - 0.5f) * 0.6f, 0.25f, 0.06f);
                   })});
    out.push_back({N_("Knobby"), tread("Tread/Knobby", [](float u, float v) {
                       // Raised knobs on rows that step sideways: everything but the knobs is cut.
                       const float row = std::floor(v * 4.0f);
                       // Odd rows shift by half a knob. With four rows the shift is back to a
                       // whole knob at the top of the next repeat.
                       const float du = std::fmod(u * 4.0f + row * 0.5f, 1.0f) - 0.5f;
                       const float dv = std::fmod(v * 4.0f, 1.0f) - 0.5f;
                       // Raised up to 0.3 cells from the knob's centre, fully cut from 0.36, with
                       // a ramp between.
                       return std::clamp((std::sqrt(du * du + dv * dv) - 0.3f) / 0.06f, 0.0f, 1.0f);
                   })});
    return out;
}

std::vector<StickerArt::Picture> StickerArt::stickerDesigns() {
    // Clamped at the edges, so a picture never bleeds round onto its other side.
    const TextureSampling sampling{false, true, true};
    const auto make = [&](const char* name, const std::vector<Shape>& shapes) {
        // The name does double duty: it is the design's name and the tail of the texture's, as in
        // "Sticker/Flames".
        return Picture{name, std::make_shared<Texture>(std::string("Sticker/") + name,
                                                       paint(kStickerWidth, kStickerHeight, shapes), sampling)};
    };
    return {make(N_("Flames"), flames()), make(N_("Stripes"), stripes()), make(N_("Stars"), stars()),
            make(N_("Number"), number()), make(N_("Bolt"), bolt()), make(N_("Chequer"), chequer())};
}

}
