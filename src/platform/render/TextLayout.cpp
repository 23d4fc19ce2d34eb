/*
 * Breaks text into lines and places a quad for each drawable glyph. measure() and quads() both go
 * through lines() and use the same height formula, so a change to one must be made in the other or
 * measured and drawn text will disagree.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Utf8.h"

namespace trelm {
namespace {

// Breaks greedily at spaces: if five equal characters fit, "aa bb cc" gives "aa bb" and "cc". A
// word wider than the limit gets its own line and overflows, since words are not split. A width of
// 0 or less means no wrapping.
void wrapParagraph(const Font& font, std::string_view para, float sizePx, float maxWidth,
                   std::vector<std::string>& out) {
    if (maxWidth <= 0.0f || font.measure(para, sizePx) <= maxWidth) {
        out.emplace_back(para);
        return;
    }
    std::string line;
    std::size_t pos = 0;
    // Using <= gives a trailing space its empty last word; `pos` then passes the end and stops the
    // loop.
    while (pos <= para.size()) {
        std::size_t space = para.find(' ', pos);
        if (space == std::string_view::npos) space = para.size();
        const std::string_view word = para.substr(pos, space - pos);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && font.measure(candidate, sizePx) > maxWidth) {
            out.push_back(std::move(line));
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
        pos = space + 1;
    }
    out.push_back(std::move(line));
}

}

std::vector<std::string> TextLayout::lines(const Font& font, std::string_view utf8, float sizePx, float maxWidth) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    // Each paragraph adds at least one line, even when empty, so the result is never empty and the
    // callers' size() - 1 cannot wrap around.
    while (true) {
        const std::size_t nl = utf8.find('\n', pos);
        wrapParagraph(font, utf8.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos), sizePx,
                      maxWidth, out);
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return out;
}

Vec2 TextLayout::measure(const Font& font, std::string_view utf8, float sizePx, float maxWidth) {
    const std::vector<std::string> ls = lines(font, utf8, sizePx, maxWidth);
    float width = 0.0f;
    for (const auto& l : ls) width = std::max(width, font.measure(l, sizePx));
    // With ascent 12, descent 4 and line height 20, three lines take 16 + 2 * 20 = 56.
    const float height = font.ascent(sizePx) + font.descent(sizePx) +
                         static_cast<float>(ls.size() - 1) * font.lineHeight(sizePx);
    return {width, height};
}

std::vector<GlyphQuad> TextLayout::quads(const Font& font, const UiText& text) {
    std::vector<GlyphQuad> out;
    if (text.text.empty() || text.fontSize <= 0.0f) return out;
    const float size = text.fontSize;
    const std::vector<std::string> ls = lines(font, text.text, size, text.wrap ? text.rect.width : 0.0f);
    const float blockHeight =
        font.ascent(size) + font.descent(size) + static_cast<float>(ls.size() - 1) * font.lineHeight(size);
    float top = text.rect.y;
    if (text.valign == TextVAlign::Middle) top += (text.rect.height - blockHeight) * 0.5f;
    if (text.valign == TextVAlign::Bottom) top += text.rect.height - blockHeight;
    // A whole-pixel baseline keeps glyph edges from smearing across two rows.
    float baseline = std::round(top + font.ascent(size));
    for (const auto& line : ls) {
        const std::u32string cps = Utf8::decode(line);
        float pen = text.rect.x;
        if (text.align != TextAlign::Left) {
            // Negative when the line is wider than the box: centred text then spills over both
            // sides, right-aligned text over the left.
            const float slack = text.rect.width - font.measure(line, size);
            pen += text.align == TextAlign::Center ? slack * 0.5f : slack;
        }
        for (std::size_t i = 0; i < cps.size(); ++i) {
            GlyphQuad q;
            if (font.glyphQuad(cps[i], size, pen, baseline, q)) out.push_back(q);
            // The pen moves on even when no quad was added; 0 stands for no following character.
            pen += font.advance(cps[i], i + 1 < cps.size() ? cps[i + 1] : 0, size);
        }
        baseline += font.lineHeight(size);
    }
    return out;
}

}
