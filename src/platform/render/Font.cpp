/*
 * Loads a TrueType file through stb_truetype, measures text from its font units and packs its
 * glyphs into a white texture with coverage in alpha. load fills tables that share one slot number
 * per character, and measuring and drawing both find that number through slotOf, so a character
 * without a glyph is measured and drawn as the same '?'. The atlas is built lazily: atlas, whiteUv
 * and glyphQuad run bake first, while the metrics and rasterizeLine work from the font data and
 * never need it.
 */
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/Utf8.h"

namespace trelm {
namespace {

// Sizes the atlas is baked at; text is drawn from the smallest bake not much smaller than asked.
constexpr std::array<float, 6> bakeSizes{14, 20, 28, 40, 56, 80};
// load refuses a font without this character, so slotOf finds a slot for any character of a loaded
// font.
constexpr char32_t fallback = U'?';

// The ranges do not overlap, so each code point is listed once and gets at most one slot. The
// order here becomes the slot order in load.
std::vector<int> wantedCodepoints() {
    std::vector<int> cps;
    for (int c = 32; c < 127; ++c) cps.push_back(c);
    for (int c = 160; c < 256; ++c) cps.push_back(c);
    // Latin Extended-A (Turkish ğ ş ı İ, and the rest of Europe's accents) and basic Cyrillic with
    // Ukrainian's extra letters, so every catalogue the game ships draws.
    for (int c = 0x100; c < 0x180; ++c) cps.push_back(c);
    for (int c = 0x400; c < 0x460; ++c) cps.push_back(c);
    for (int c : {0x490, 0x491}) cps.push_back(c);
    // Typographic punctuation (German and French quotes too), currency and the arrows and symbols
    // the HUD uses.
    for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026, 0x2039, 0x203A,
                  0x202F, 0x20AC, 0x2116, 0x2190, 0x2191, 0x2192, 0x2193, 0x221E, 0x2605, 0x2606, 0x2665, 0x2713,
                  0x2717})
        cps.push_back(c);
    return cps;
}

}

// codepoints, glyphIndex, advanceUnits and each level of packed are indexed by the same slot, so
// an entry added to one must be added to all.
struct Font::Impl {
    // info points into this buffer, so it must stay unchanged for as long as the font is used.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    float unitScale = 0;  // pixels per font unit at 1 px em
    int ascentUnits = 0, descentUnits = 0, lineGapUnits = 0;
    std::vector<int> codepoints;
    std::unordered_map<char32_t, int> slot;  // code point -> index into codepoints
    std::vector<int> glyphIndex;             // per slot
    std::vector<int> advanceUnits;           // per slot

    // Set by the first bake even if it fails, so a failure is logged once and not retried on every
    // glyph.
    mutable bool baked = false;
    mutable TextureData atlas;
    // The default is the middle of the texture, which is also right for the 1x1 atlas left by a
    // failed bake.
    mutable Vec2 whiteUv{0.5f};
    mutable std::array<std::vector<stbtt_packedchar>, bakeSizes.size()> packed;

    int slotOf(char32_t c) const {
        auto it = slot.find(c);
        if (it != slot.end()) return it->second;
        it = slot.find(fallback);
        return it != slot.end() ? it->second : -1;
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "font file not found: " + path;
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    Impl& f = *font->impl_;
    f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file has no header to look at, so it takes the same error path as a file
    // stb_truetype rejects.
    const int offset = f.bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(f.bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f.info, f.bytes.data(), offset)) {
        error = "not a TrueType font: " + path;
        return nullptr;
    }
    // Scales by the em square, so a size in pixels means the em size: with 2048 units per em, an
    // advance of 1024 units at 16 px is 8 px. bake has to use the same convention.
    f.unitScale = stbtt_ScaleForMappingEmToPixels(&f.info, 1.0f);
    stbtt_GetFontVMetrics(&f.info, &f.ascentUnits, &f.descentUnits, &f.lineGapUnits);
    for (int cp : wantedCodepoints()) {
        const int g = stbtt_FindGlyphIndex(&f.info, cp);
        // Glyph 0 is the font's missing-glyph box. Skipping it leaves the character out of slot,
        // so it falls back to '?'; the space is kept regardless because text needs its advance.
        if (g == 0 && cp != 32) continue;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&f.info, g, &adv, &lsb);
        f.slot[static_cast<char32_t>(cp)] = static_cast<int>(f.codepoints.size());
        f.codepoints.push_back(cp);
        f.glyphIndex.push_back(g);
        f.advanceUnits.push_back(adv);
    }
    if (f.slot.find(fallback) == f.slot.end()) {
        error = "font has no basic Latin glyphs: " + path;
        return nullptr;
    }
    return font;
}

namespace {
// Lives in a function-local static, so the load runs once, on the first call of ui() or uiError(),
// and a failed load is not tried again.
struct UiFontHolder {
    std::unique_ptr<Font> font;
    std::string error;
    UiFontHolder() {
        font = Font::load(Font::uiFontPath, error);
        // The font is shared by every engine of the process, so this goes to stderr.
        if (!font) Log::toStderr(LogLevel::Error, "UI font (DejaVu Sans) unavailable, UI text will not show: " + error);
    }
};
UiFontHolder& uiHolder() {
    static UiFontHolder holder;
    return holder;
}
}

const Font* Font::ui() { return uiHolder().font.get(); }
const std::string& Font::uiError() { return uiHolder().error; }

// Looks in slot directly, because slotOf would answer for an uncovered character with the slot of
// '?'.
bool Font::covers(char32_t c) const { return impl_->slot.count(c) != 0; }

float Font::advance(char32_t c, char32_t next, float sizePx) const {
    const Impl& f = *impl_;
    const int s = f.slotOf(c);
    if (s < 0) return 0.0f;
    float units = static_cast<float>(f.advanceUnits[static_cast<std::size_t>(s)]);
    if (next != 0) {
        const int n = f.slotOf(next);
        // Kerning is looked up between the glyphs that will be drawn, so an uncovered neighbour
        // kerns as '?'.
        if (n >= 0)
            units += static_cast<float>(stbtt_GetGlyphKernAdvance(&f.info, f.glyphIndex[static_cast<std::size_t>(s)],
                                                                  f.glyphIndex[static_cast<std::size_t>(n)]));
    }
    return units * f.unitScale * sizePx;
}

// Each character is measured with its successor so that kerning counts; the last one gets 0 and
// adds its plain advance.
float Font::measure(std::string_view utf8, float sizePx) const {
    const std::u32string cps = Utf8::decode(utf8);
    float width = 0.0f;
    for (std::size_t i = 0; i < cps.size(); ++i) width += advance(cps[i], i + 1 < cps.size() ? cps[i + 1] : 0, sizePx);
    return width;
}

float Font::ascent(float sizePx) const { return static_cast<float>(impl_->ascentUnits) * impl_->unitScale * sizePx; }

// Font files store the descent as a negative number below the baseline, so the sign is turned to
// give a positive depth.
float Font::descent(float sizePx) const {
    return static_cast<float>(-impl_->descentUnits) * impl_->unitScale * sizePx;
}

// Subtracting the negative descent adds it: 1900 up, -500 down and no gap make 2400 units, or
// 18.75 px at 16 px with 2048 units per em.
float Font::lineHeight(float sizePx) const {
    const Impl& f = *impl_;
    return static_cast<float>(f.ascentUnits - f.descentUnits + f.lineGapUnits) * f.unitScale * sizePx;
}

void Font::bake() const {
    Impl& f = *impl_;
    if (f.baked) return;
    f.baked = true;
    // Grow the atlas until every size fits; the first try is enough for the usual glyph set.
    for (int height = 1024; height <= 4096; height *= 2) {
        const int width = 2048;
        std::vector<unsigned char> alpha(static_cast<std::size_t>(width) * height, 0);
        stbtt_pack_context pc;
        // Stride 0 means tightly packed rows, and the padding of 1 keeps a texel between glyphs so
        // that filtering does not pick up a neighbour.
        if (!stbtt_PackBegin(&pc, alpha.data(), width, height, 0, 1, nullptr)) break;
        bool ok = true;
        for (std::size_t level = 0; level < bakeSizes.size() && ok; ++level) {
            // Sized before the call because stb_truetype writes one entry per code point, in the
            // order of codepoints, which makes the slot the index.
            f.packed[level].assign(f.codepoints.size(), stbtt_packedchar{});
            // Horizontal oversampling keeps small text even when the pen lands between pixels.
            const unsigned over = bakeSizes[level] <= 20 ? 2 : 1;
            stbtt_PackSetOversampling(&pc, over, 1);
            stbtt_pack_range range{};
            // STBTT_POINT_SIZE asks for em-based scaling; a bare size would be taken as the
            // ascent-to-descent height, and glyphs would no longer match the advances from
            // unitScale.
            range.font_size = STBTT_POINT_SIZE(bakeSizes[level]);
            range.array_of_unicode_codepoints = f.codepoints.data();
            range.num_chars = static_cast<int>(f.codepoints.size());
            range.chardata_for_range = f.packed[level].data();
            ok = stbtt_PackFontRanges(&pc, f.bytes.data(), 0, &range, 1) != 0;
        }
        stbtt_PackEnd(&pc);
        // One size that does not fit discards the whole attempt; every level is packed again into
        // an atlas twice as high.
        if (!ok) continue;
        // A few rows below the glyphs hold an opaque white block, so plain UI rectangles can sample
        // the atlas too and share a draw with the text on them.
        constexpr int whiteRows = 4;
        f.atlas = TextureData::blank(width, height + whiteRows);
        for (std::size_t i = 0; i < f.atlas.pixels.size() / 4; ++i) {
            std::uint8_t* p = &f.atlas.pixels[i * 4];
            // Colour is white even where coverage is zero, so filtering at glyph edges blends only
            // alpha and brings in no dark fringe.
            p[0] = p[1] = p[2] = 255;
            p[3] = i < alpha.size() ? alpha[i] : 0;
        }
        for (int y = height; y < height + whiteRows; ++y)
            for (int x = 0; x < whiteRows; ++x) f.atlas.set(x, y, Color{1, 1, 1, 1});
        // The centre of the 4x4 white block, two texels from each of its sides, so linear
        // filtering still reads only white. For height 1024, v is 1 - 1026 / 1028.
        f.whiteUv = Vec2(2.0f / static_cast<float>(width),
                         1.0f - (static_cast<float>(height) + 2.0f) / static_cast<float>(height + whiteRows));
        return;
    }
    Log::toStderr(LogLevel::Error, "font atlas: glyphs do not fit");
    // Plain rectangles can still sample white here, while the zeroed glyph boxes make glyphQuad
    // return false for every character.
    f.atlas = TextureData::solid(1, 1, Color{1, 1, 1, 1});
    for (auto& level : f.packed) level.assign(f.codepoints.size(), stbtt_packedchar{});
}

const TextureData& Font::atlas() const {
    bake();
    return impl_->atlas;
}

Vec2 Font::whiteUv() const {
    bake();
    return impl_->whiteUv;
}

bool Font::glyphQuad(char32_t c, float sizePx, float penX, float baselineY, GlyphQuad& out) const {
    bake();
    const Impl& f = *impl_;
    const int s = f.slotOf(c);
    if (s < 0) return false;
    // The 0.95 allows a slight enlargement before moving to a larger bake: 21 px uses the 20 px
    // bake (20 is not below 19.95), 22 px uses 28, and anything too large for the list stays at 80
    // and is scaled up.
    std::size_t level = 0;
    while (level + 1 < bakeSizes.size() && bakeSizes[level] < sizePx * 0.95f) ++level;
    const stbtt_packedchar& pc = f.packed[level][static_cast<std::size_t>(s)];
    if (pc.x1 <= pc.x0 || pc.y1 <= pc.y0) return false;
    const float k = sizePx / bakeSizes[level];
    const float aw = static_cast<float>(f.atlas.width);
    const float ah = static_cast<float>(f.atlas.height);
    // Offsets are in pixels of the bake size and are scaled by k. The quad's width comes from
    // xoff2, not from x1 - x0, because oversampled glyphs are twice as wide in the atlas.
    out.x0 = penX + pc.xoff * k;
    out.y0 = baselineY + pc.yoff * k;
    out.x1 = penX + pc.xoff2 * k;
    out.y1 = baselineY + pc.yoff2 * k;
    // The atlas is uploaded bottom row first like every texture, so v counts from the bottom.
    out.u0 = static_cast<float>(pc.x0) / aw;
    out.u1 = static_cast<float>(pc.x1) / aw;
    out.v0 = 1.0f - static_cast<float>(pc.y0) / ah;
    out.v1 = 1.0f - static_cast<float>(pc.y1) / ah;
    return true;
}

// Draws straight from the outlines at the exact size, with row 0 at the top. Text without width
// yields an empty vector, with width and height still set.
std::vector<std::uint8_t> Font::rasterizeLine(std::string_view utf8, float sizePx, int& width, int& height) const {
    const Impl& f = *impl_;
    const std::u32string cps = Utf8::decode(utf8);
    width = static_cast<int>(std::ceil(measure(utf8, sizePx)));
    height = static_cast<int>(std::ceil(ascent(sizePx) + descent(sizePx)));
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0), 0);
    if (width <= 0 || height <= 0) return out;
    const float scale = f.unitScale * sizePx;
    const float baseline = ascent(sizePx);
    float pen = 0.0f;
    std::vector<std::uint8_t> glyph;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const int s = f.slotOf(cps[i]);
        // The same step as in measure, so the pen ends where the bitmap's width was computed.
        const float step = advance(cps[i], i + 1 < cps.size() ? cps[i + 1] : 0, sizePx);
        if (s >= 0) {
            const int g = f.glyphIndex[static_cast<std::size_t>(s)];
            // The pen's fraction goes into the rasterizer and its whole part into ox: a pen at
            // 7.25 draws with a shift of 0.25 from column 7.
            const float shift = pen - std::floor(pen);
            int x0, y0, x1, y1;
            stbtt_GetGlyphBitmapBoxSubpixel(&f.info, g, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
            const int gw = x1 - x0, gh = y1 - y0;
            if (gw > 0 && gh > 0) {
                glyph.assign(static_cast<std::size_t>(gw) * gh, 0);
                stbtt_MakeGlyphBitmapSubpixel(&f.info, glyph.data(), gw, gh, gw, scale, scale, shift, 0, g);
                const int ox = static_cast<int>(std::floor(pen)) + x0;
                const int oy = static_cast<int>(std::lround(baseline)) + y0;
                for (int y = 0; y < gh; ++y) {
                    const int ty = oy + y;
                    // Outlines can reach past their advance or the font's ascent and descent;
                    // whatever falls outside the bitmap is cut off.
                    if (ty < 0 || ty >= height) continue;
                    for (int x = 0; x < gw; ++x) {
                        const int tx = ox + x;
                        if (tx < 0 || tx >= width) continue;
                        std::uint8_t& dst = out[static_cast<std::size_t>(ty) * width + tx];
                        // Neighbouring glyph boxes can overlap, so the larger coverage wins and an
                        // empty corner does not erase the letter before it.
                        dst = std::max(dst, glyph[static_cast<std::size_t>(y) * gw + x]);
                    }
                }
            }
        }
        pen += step;
    }
    return out;
}

}
