#pragma once
// RGBA8 pixel data, rows top-down, and the procedural textures the game paints without image files.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace trelm {

class Font;

// How a texture is sampled once uploaded.
struct TextureSampling {
    bool repeat = true;   // tiles past 0..1 instead of clamping at the edge
    bool smooth = true;   // bilinear; off keeps pixel art crisp
    bool mipmaps = true;  // smaller copies so distant surfaces do not shimmer
};

struct TextureData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    // A blank (transparent black) image of the given size.
    static TextureData blank(int width, int height);
    // An image of one colour.
    static TextureData solid(int width, int height, Color color);
    // Bands `bandPixels` wide alternating a, b; vertical bands run top to bottom.
    static TextureData stripes(int width, int height, Color a, Color b, int bandPixels, bool vertical);
    // Squares `cellPixels` wide alternating a, b, starting with a at the top left.
    static TextureData checker(int width, int height, Color a, Color b, int cellPixels);
    // Smooth value noise blended from a to b; it tiles seamlessly so it can repeat on large surfaces.
    static TextureData valueNoise(int width, int height, Color a, Color b, int cellPixels, int octaves,
                                  std::uint32_t seed);
    // One line of text in `color` on transparent pixels, sized to fit the text (at least 1x1).
    static TextureData text(const Font& font, std::string_view utf8, float sizePx, Color color);

    // Whether the size and pixel count agree and are non-zero.
    bool valid() const;
    // Pointer to the 4 bytes of pixel (x, y); no bounds check.
    const std::uint8_t* at(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
    // Writes pixel (x, y) from a colour clamped to 0..1.
    void set(int x, int y, Color c);
};

}
