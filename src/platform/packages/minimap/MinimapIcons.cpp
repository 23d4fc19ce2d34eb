/*
 * Paints the icons by testing sample points against simple shapes and turning the share of hits
 * into alpha. Each picture is built up with over, from a dark rim to a light fill or from plate to
 * ring to edge. arrowAtlas and arrowCellUv rely on the same cell layout, so a change to one needs
 * the other changed as well.
 */
#include "platform/packages/minimap/MinimapIcons.h"

#include <cmath>

namespace trelm {
namespace {

// Gives 16 samples a pixel, so coverage moves in steps of 1/16.
constexpr int kSamples = 4;  // per side of a pixel, for smooth edges

// Even-odd test against a closed polygon.
bool insidePolygon(const Vec2* pts, int n, Vec2 p) {
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        // Flips once for each edge crossed on the way from p towards +x, which also handles the
        // arrow's concave notch. A level edge fails the first test, so the division never meets a
        // zero height, and a corner shared by two edges isn't counted twice.
        if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
            p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            in = !in;
    }
    return in;
}

// Share of the pixel (x, y) of a `size` square picture, mapped onto -1..1 with y up, for which
// `test` holds.
template <class F>
float coverage(int x, int y, int size, F&& test) {
    int hits = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, so none falls on its
            // border.
            const float px = (static_cast<float>(x) + (sx + 0.5f) / kSamples) / static_cast<float>(size);
            const float py = (static_cast<float>(y) + (sy + 0.5f) / kSamples) / static_cast<float>(size);
            if (test(Vec2(px * 2.0f - 1.0f, 1.0f - py * 2.0f))) ++hits;
        }
    return static_cast<float>(hits) / (kSamples * kSamples);
}

// `over` laid on `under` by `a`.
Color over(Color under, Color top, float a) {
    const float outA = a + under.a * (1.0f - a);
    // Guards the division below, which brings the colour back to one not multiplied by its alpha.
    if (outA <= 0.0f) return {0, 0, 0, 0};
    const auto ch = [&](float u, float t) { return (t * a + u * under.a * (1.0f - a)) / outA; };
    return {ch(under.r, top.r), ch(under.g, top.g), ch(under.b, top.b), outA};
}

}

TextureData MinimapIcons::arrowAtlas(int cellPixels) {
    const int rows = kArrowCells / kArrowColumns;
    TextureData data = TextureData::blank(cellPixels * kArrowColumns, cellPixels * rows);
    // Pointing up: the tip, the right wing, the notch at the back, the left wing.
    const Vec2 outline[] = {{0.0f, 0.92f}, {0.66f, -0.74f}, {0.0f, -0.4f}, {-0.66f, -0.74f}};
    Vec2 fill[4];
    const Vec2 middle(0.0f, -0.08f);
    // Shrinks the outline towards the middle to leave the rim: the tip at 0.92 comes down to -0.08
    // + 1.0 * 0.68 = 0.6.
    for (int i = 0; i < 4; ++i) fill[i] = middle + (outline[i] - middle) * 0.68f;
    const Color rim{0.08f, 0.08f, 0.1f, 1}, body{1, 1, 1, 1};
    for (int cell = 0; cell < kArrowCells; ++cell) {
        // For cell 16 of 64 this is a quarter turn: a sample at the right, (1, 0), is turned back
        // to (0, 1), where the tip lies, so the arrow points right.
        const float turn = glm::two_pi<float>() * static_cast<float>(cell) / kArrowCells;
        const float c = std::cos(turn), s = std::sin(turn);
        const int ox = (cell % kArrowColumns) * cellPixels, oy = (cell / kArrowColumns) * cellPixels;
        for (int y = 0; y < cellPixels; ++y)
            for (int x = 0; x < cellPixels; ++x) {
                // Turning the picture clockwise is turning each sample back before the test.
                const auto unturned = [&](Vec2 p) { return Vec2(p.x * c - p.y * s, p.x * s + p.y * c); };
                const float outer = coverage(x, y, cellPixels, [&](Vec2 p) { return insidePolygon(outline, 4, unturned(p)); });
                // Also keeps inner / outer below from dividing by zero.
                if (outer <= 0.0f) continue;
                const float inner = coverage(x, y, cellPixels, [&](Vec2 p) { return insidePolygon(fill, 4, unturned(p)); });
                data.set(ox + x, oy + y, over({rim.r, rim.g, rim.b, outer}, body, inner / outer));
            }
    }
    return data;
}

// Rows are painted from the top but v runs up, hence the 1 - (row + 1) * h. Cell 9 is column 1,
// row 1 and gives (0.125, 0.75, 0.125, 0.125).
glm::vec4 MinimapIcons::arrowCellUv(int cell) {
    const int rows = kArrowCells / kArrowColumns;
    // Brings any index into range, negative ones included: -1 becomes 63.
    const int wrapped = ((cell % kArrowCells) + kArrowCells) % kArrowCells;
    const float w = 1.0f / kArrowColumns, h = 1.0f / static_cast<float>(rows);
    const int col = wrapped % kArrowColumns, row = wrapped / kArrowColumns;
    return {static_cast<float>(col) * w, 1.0f - static_cast<float>(row + 1) * h, w, h};
}

TextureData MinimapIcons::dot(int pixels) {
    TextureData data = TextureData::blank(pixels, pixels);
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            // Compares squared lengths, which spares a root for each sample.
            const float outer = coverage(x, y, pixels, [](Vec2 p) { return glm::dot(p, p) <= 0.92f * 0.92f; });
            if (outer <= 0.0f) continue;
            const float inner = coverage(x, y, pixels, [](Vec2 p) { return glm::dot(p, p) <= 0.62f * 0.62f; });
            data.set(x, y, over({0.1f, 0.1f, 0.1f, outer}, {1, 1, 1, 1}, inner / outer));
        }
    return data;
}

TextureData MinimapIcons::frame(int pixels) {
    TextureData data = TextureData::blank(pixels, pixels);
    const Color plate{0.13f, 0.15f, 0.18f, 1}, ring{0.86f, 0.89f, 0.93f, 1}, edge{0.32f, 0.35f, 0.4f, 1};
    // Length 1 is the circle at which insetPoint stops giving positions, so the ring covers the
    // outermost 6% of the radius.
    const float window = 0.94f, border = 0.975f;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            const float open = coverage(x, y, pixels, [&](Vec2 p) { return glm::length(p) < window; });
            // The window lies within the unit circle and both use the same samples, so this
            // difference can't go negative.
            const float inRing = coverage(x, y, pixels, [&](Vec2 p) { return glm::length(p) < 1.0f; }) - open;
            const float atEdge = coverage(x, y, pixels, [&](Vec2 p) { return std::max(std::abs(p.x), std::abs(p.y)) > border; });
            // What is neither window nor ring is plate. Fully inside the window all three weights
            // are 0, so the pixel stays clear and the map shows through.
            Color c = over({0, 0, 0, 0}, plate, 1.0f - open - inRing);
            c = over(c, ring, inRing);
            c = over(c, edge, atEdge * (1.0f - open - inRing));
            data.set(x, y, c);
        }
    return data;
}

}
