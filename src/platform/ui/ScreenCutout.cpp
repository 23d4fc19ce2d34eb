/*
 * Turns screen insets into draw items: shaded strips first, then the notch and corners on top of
 * them. append() sizes the strips and notch from the safe rectangle and asks pill() and corner()
 * for masks of that exact pixel size. The masks are computed pixel by pixel and kept, so they are
 * made again only when a size changes. Items hold plain pointers to the kept textures, so a list
 * has to be used up before an append() with other sizes replaces them.
 */
#include "platform/ui/ScreenCutout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace trelm {
namespace {

constexpr Color kGlass{0, 0, 0, 1};
constexpr float kInsetShade = 0.22f;
constexpr int kSamples = 4;  // per side of a pixel, for smooth edges

// Share of pixel (x, y) that `inside` leaves black, sampled on a grid.
template <typename Inside>
float coverage(int x, int y, Inside inside) {
    // Sixteen points per pixel, at offsets 0.125, 0.375, 0.625 and 0.875 each way; 8 hits give
    // 0.5, which mask() stores as alpha 128.
    int hits = 0;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
            const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
            hits += inside(px, py) ? 1 : 0;
        }
    return static_cast<float>(hits) / (kSamples * kSamples);
}

template <typename Inside>
TextureData mask(int width, int height, Inside inside) {
    TextureData data = TextureData::blank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &data.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(coverage(x, y, inside) * 255.0f));
        }
    return data;
}

void quad(std::vector<UiDrawItem>& out, UiRect r, Color c, float opacity, const Texture* t = nullptr) {
    // A side with no inset gives a strip without width or height, dropped here so append() need
    // not test each side.
    if (r.width <= 0 || r.height <= 0) return;
    UiQuad q;
    q.rect = r;
    q.color = c;
    q.opacity = opacity;
    out.push_back({q, t});
}

}

// Insets of 0, 0, 102 and 141 give 102; a lone inset of 90 leaves 0 in second place and gets the
// floor of 24. The upper bound is at least 24 too, because std::clamp needs its bounds in order.
float ScreenCutout::cornerRadius(ScreenInsets insets) {
    std::array<float, 4> sides{insets.left, insets.top, insets.right, insets.bottom};
    std::sort(sides.begin(), sides.end());
    // The second largest inset is what the corners keep; the largest is the notch's.
    return std::clamp(sides[2], 24.0f, std::max(24.0f, sides[3]));
}

const Texture& ScreenCutout::corner(int radius, int which) {
    // The four corners share one radius, so a new one drops them all.
    if (radius != cornerRadius_) {
        cornerRadius_ = radius;
        for (auto& c : corners_) c.reset();
    }
    auto& t = corners_[which];
    if (!t) {
        const float r = static_cast<float>(radius);
        // The circle's centre lies at the corner of the texture that faces the screen's middle.
        const float cx = which == 0 || which == 3 ? r : 0.0f;  // 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left
        const float cy = which == 0 || which == 1 ? r : 0.0f;
        t = std::make_shared<Texture>("ScreenCorner" + std::to_string(which),
                                      mask(radius, radius, [&](float x, float y) {
                                          return (x - cx) * (x - cx) + (y - cy) * (y - cy) > r * r;
                                      }),
                                      TextureSampling{false, true, false});
    }
    return *t;
}

const Texture& ScreenCutout::pill(int width, int height) {
    if (!pill_ || width != pillWidth_ || height != pillHeight_) {
        pillWidth_ = width;
        pillHeight_ = height;
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        const float r = std::min(w, h) * 0.5f;
        pill_ = std::make_shared<Texture>("ScreenNotch", mask(width, height, [&](float x, float y) {
                                              // How far the point lies past the straight middle
                                              // part, zero within it. In a 170 x 400 bar r is 85;
                                              // at (10, 10) both distances are 75, and 11250
                                              // exceeds 7225, so that point stays clear.
                                              const float dx = std::max({r - x, x - (w - r), 0.0f});
                                              const float dy = std::max({r - y, y - (h - r), 0.0f});
                                              return dx * dx + dy * dy <= r * r;
                                          }),
                                          TextureSampling{false, true, false});
    }
    return *pill_;
}

void ScreenCutout::append(Vec2 screen, ScreenInsets insets, std::vector<UiDrawItem>& out) {
    if (insets.none() || screen.x <= 0 || screen.y <= 0) return;
    // The sides are read back from the safe rectangle because safeRectOf() may have scaled them
    // down; the shade then matches the area the UI keeps.
    const UiRect safe = safeRectOf(screen.x, screen.y, insets);
    const float left = safe.x, top = safe.y;
    const float right = screen.x - safe.x - safe.width, bottom = screen.y - safe.y - safe.height;
    // The shade over the insets: the game draws there, the UI keeps out.
    quad(out, {0, 0, left, screen.y}, kGlass, kInsetShade);
    quad(out, {screen.x - right, 0, right, screen.y}, kGlass, kInsetShade);
    // Top and bottom run only between the side strips, since an overlap would lay the shade twice.
    quad(out, {left, 0, screen.x - left - right, top}, kGlass, kInsetShade);
    quad(out, {left, screen.y - bottom, screen.x - left - right, bottom}, kGlass, kInsetShade);

    // The notch: a rounded bar half sunk into the edge with the largest inset, a third of it long.
    const float deepest = std::max({left, top, right, bottom});
    const float depth = std::round(deepest * 0.85f);
    if (depth >= 2) {
        const bool sideways = deepest == left || deepest == right;
        const float length = std::round((sideways ? screen.y : screen.x) / 3.0f);
        // Half the bar lies off the screen, hence twice the depth: an inset of 100 gives depth 85
        // and a bar 170 thick, from -85 to 85 at the left edge.
        const int w = static_cast<int>(sideways ? depth * 2 : length);
        const int h = static_cast<int>(sideways ? length : depth * 2);
        const Texture& t = pill(w, h);
        UiRect r{0, 0, static_cast<float>(w), static_cast<float>(h)};
        if (sideways) {
            r.y = std::round((screen.y - length) * 0.5f);
            r.x = deepest == left ? -depth : screen.x - depth;
        } else {
            r.x = std::round((screen.x - length) * 0.5f);
            r.y = deepest == top ? -depth : screen.y - depth;
        }
        quad(out, r, kGlass, 1.0f, &t);
    }

    // A quarter of the shorter side is the limit, even below the floor of 24: a 320 x 80 screen
    // gets 20.
    const float radius = std::min({cornerRadius(insets), screen.x * 0.25f, screen.y * 0.25f});
    const int rp = static_cast<int>(std::round(radius));
    if (rp >= 2) {
        const float rr = static_cast<float>(rp);
        const UiRect at[4] = {{0, 0, rr, rr}, {screen.x - rr, 0, rr, rr}, {screen.x - rr, screen.y - rr, rr, rr},
                              {0, screen.y - rr, rr, rr}};
        for (int i = 0; i < 4; ++i) quad(out, at[i], kGlass, 1.0f, &corner(rp, i));
    }
}

}
