/*
 * Paints RGBA8 images on the CPU. The painters get a zeroed buffer from blank(), which settles the
 * size, then walk its rows and write each pixel through set() or as raw bytes. Colours stay floats
 * until toByte, so blending happens before rounding. The noise painter stacks layers of
 * tiledNoise, which reads hashed lattice values and eases between them.
 */
#include "platform/render/TextureData.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Font.h"

namespace trelm {
namespace {

// Clamping comes before the cast, so a value outside 0..1 sticks at 0 or 255 instead of wrapping;
// 0.5 gives 127.5, which rounds to 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Lattice hash so the noise is the same on every machine for a seed.
float lattice(int x, int y, std::uint32_t seed) {
    // Unsigned arithmetic wraps by definition, which keeps the hash identical across compilers
    // even when the products overflow.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly, so the result spans 0..1 with both ends reachable.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Noise on a lattice of `cells` x `cellsY` points that wraps at the edges.
float tiledNoise(float x, float y, int cellsX, int cellsY, std::uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = smooth(x - static_cast<float>(x0));
    const float fy = smooth(y - static_cast<float>(y0));
    auto at = [&](int ix, int iy) {
        // The second modulo handles negative indices: with 4 cells, -1 becomes 3. Index 4 becomes
        // 0, so the last cell blends into the first column, which is what makes the edges match.
        // Cell counts must be at least 1.
        return lattice(((ix % cellsX) + cellsX) % cellsX, ((iy % cellsY) + cellsY) % cellsY, seed);
    };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

}

// Negative sizes become 0, leaving an image without pixels that valid() rejects. The byte count is
// computed in size_t, so large images don't overflow int.
TextureData TextureData::blank(int width, int height) {
    TextureData t;
    t.width = std::max(width, 0);
    t.height = std::max(height, 0);
    t.pixels.assign(static_cast<std::size_t>(t.width) * t.height * 4, 0);
    return t;
}

void TextureData::set(int x, int y, Color c) {
    // Rows are packed without padding: at width 4, pixel (1, 2) is pixel 9 and starts at byte 36.
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

bool TextureData::valid() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height * 4;
}

TextureData TextureData::solid(int width, int height, Color color) {
    TextureData t = blank(width, height);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) t.set(x, y, color);
    return t;
}

TextureData TextureData::stripes(int width, int height, Color a, Color b, int bandPixels, bool vertical) {
    TextureData t = blank(width, height);
    // At least one pixel per band avoids dividing by zero. With 8, columns 0..7 take a and 8..15
    // take b, so a repeat is seamless only over an even number of whole bands.
    const int band = std::max(bandPixels, 1);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) t.set(x, y, ((vertical ? x : y) / band) % 2 == 0 ? a : b);
    return t;
}

TextureData TextureData::checker(int width, int height, Color a, Color b, int cellPixels) {
    TextureData t = blank(width, height);
    const int cell = std::max(cellPixels, 1);
    // The parity of column plus row picks the colour: with 8 pixel cells, (9, 3) is in cell (1,
    // 0), an odd sum, so it gets b.
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) t.set(x, y, ((x / cell) + (y / cell)) % 2 == 0 ? a : b);
    return t;
}

TextureData TextureData::valueNoise(int width, int height, Color a, Color b, int cellPixels, int octaves,
                                    std::uint32_t seed) {
    TextureData t = blank(width, height);
    if (!t.valid()) return t;
    const int cell = std::max(cellPixels, 1);
    const int layers = std::max(octaves, 1);
    for (int y = 0; y < t.height; ++y) {
        for (int x = 0; x < t.width; ++x) {
            float sum = 0.0f;
            float weight = 0.5f;
            float total = 0.0f;
            int cellSize = cell;
            for (int o = 0; o < layers; ++o) {
                // Whole cells per image side keep every octave seamless when the texture repeats.
                const int cellsX = std::max(1, t.width / cellSize);
                const int cellsY = std::max(1, t.height / cellSize);
                // Scaling by the whole cell count puts the image's far edge exactly on the
                // lattice's wrap point: 64 pixels over 4 cells maps x = 32 to 2.0 and x = 64 would
                // be 4.0, the same as 0.
                const float fx = static_cast<float>(x) * static_cast<float>(cellsX) / static_cast<float>(t.width);
                const float fy = static_cast<float>(y) * static_cast<float>(cellsY) / static_cast<float>(t.height);
                // Each octave shifts the seed so the finer layers don't repeat the coarse pattern.
                sum += weight * tiledNoise(fx, fy, cellsX, cellsY, seed + static_cast<std::uint32_t>(o) * 7919u);
                total += weight;
                weight *= 0.5f;
                cellSize = std::max(1, cellSize / 2);
            }
            // Dividing by the summed weights restores the 0..1 range mix() expects; three octaves
            // weigh 0.5 + 0.25 + 0.125 = 0.875.
            t.set(x, y, mix(a, b, sum / total));
        }
    }
    return t;
}

TextureData TextureData::text(const Font& font, std::string_view utf8, float sizePx, Color color) {
    int w = 0, h = 0;
    const std::vector<std::uint8_t> coverage = font.rasterizeLine(utf8, sizePx, w, h);
    TextureData t = blank(std::max(w, 1), std::max(h, 1));
    // Text that covers nothing still yields one transparent pixel, so the result can be uploaded
    // like any other.
    if (w == 0 || h == 0) return t;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &t.pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = toByte(color.r);
            p[1] = toByte(color.g);
            p[2] = toByte(color.b);
            // Coverage is one byte per pixel and only scales alpha: 200 at alpha 0.5 stores 100.
            // The colour bytes are written even where coverage is 0, so filtering at glyph edges
            // doesn't pull in black.
            p[3] = static_cast<std::uint8_t>(
                std::lround(coverage[static_cast<std::size_t>(y) * w + x] * std::clamp(color.a, 0.0f, 1.0f)));
        }
    }
    return t;
}

}
