#pragma once
// Breaks UI text into lines and places its glyphs inside a rectangle, headless so the UI layout
// can size boxes with the same numbers the renderer draws with.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Font.h"
#include "platform/render/RenderList.h"

namespace trelm {

class TextLayout {
public:
    // The lines of `utf8`: broken at '\n' and, when maxWidth > 0, at spaces so lines fit; a word wider
    // than maxWidth keeps a line of its own.
    static std::vector<std::string> lines(const Font& font, std::string_view utf8, float sizePx, float maxWidth);
    // Width of the widest line and height of all lines.
    static Vec2 measure(const Font& font, std::string_view utf8, float sizePx, float maxWidth);
    // Glyph quads of a text item placed in its rectangle by its alignment, in screen pixels.
    static std::vector<GlyphQuad> quads(const Font& font, const UiText& text);
};

}
