#pragma once
// A TrueType font: metrics for measuring text headless, and a glyph atlas baked at a few sizes
// that the UI pass scales from (the nearest larger bake keeps small text sharp).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/TextureData.h"

namespace trelm {

// One glyph's quad: screen pixels (y down) and atlas texture coordinates (v up).
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

class Font {
public:
    // Where the game's UI font is installed.
    static constexpr const char* uiFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Reads a TrueType file; nullptr with `error` set when it is missing or not a font.
    static std::unique_ptr<Font> load(const std::string& path, std::string& error);
    // The UI font, loaded once; nullptr if it could not be loaded (the reason is logged once).
    static const Font* ui();
    // Why ui() returned nullptr, empty otherwise.
    static const std::string& uiError();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Whether `c` has a glyph of its own in the atlas (else it draws as '?').
    bool covers(char32_t c) const;
    // Pen advance in pixels from `c` to `next` (0 for none), kerning included.
    float advance(char32_t c, char32_t next, float sizePx) const;
    // Width in pixels of one line of UTF-8 text.
    float measure(std::string_view utf8, float sizePx) const;
    // Height above the baseline in pixels.
    float ascent(float sizePx) const;
    // Depth below the baseline in pixels (positive).
    float descent(float sizePx) const;
    // Distance between baselines of consecutive lines in pixels.
    float lineHeight(float sizePx) const;
    // The quad of `c` with the pen at (penX, baselineY); false when the glyph draws nothing (a space).
    bool glyphQuad(char32_t c, float sizePx, float penX, float baselineY, GlyphQuad& out) const;
    // Glyph coverage in alpha on white, baked on first use (main thread: the bake is not locked).
    const TextureData& atlas() const;
    // Texture coordinate of an opaque white texel in the atlas.
    Vec2 whiteUv() const;
    // One line rendered at exactly `sizePx`: coverage bytes, width and height set to the bitmap size.
    std::vector<std::uint8_t> rasterizeLine(std::string_view utf8, float sizePx, int& width, int& height) const;

private:
    struct Impl;
    Font();
    void bake() const;

    std::unique_ptr<Impl> impl_;
};

}
