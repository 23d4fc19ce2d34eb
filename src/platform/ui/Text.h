#pragma once
// A label. The font size is in canvas units and grows with the canvas scale and the element's
// scale, so a popping panel's text pops with it.
#include <string>

#include "platform/core/Declare.h"
#include "platform/ui/Graphic.h"

namespace trelm {

class Text : public ComponentType<Text, Graphic> {
public:
    static constexpr const char* kTypeName = "Text";
    static void declare(Declare<Text>& d) {
        d.field("text", &Text::text_);
        d.field("fontSize", &Text::fontSize_);
        d.field("alignment", &Text::align_);
        d.field("verticalAlignment", &Text::valign_);
        d.field("wrap", &Text::wrap_);
    }

    Text() { color_ = {0.196f, 0.196f, 0.196f, 1}; }

    // The string shown (UTF-8, '\n' breaks lines).
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    // Em size in canvas units.
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }
    TextAlign alignment() const { return align_; }
    TextVAlign verticalAlignment() const { return valign_; }
    // Horizontal and vertical placement inside the rectangle.
    void setAlignment(TextAlign h, TextVAlign v = TextVAlign::Top) { align_ = h; valign_ = v; }
    // Whether long lines break at the rectangle's width.
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }

    void emit(const UiNode& node, std::vector<UiDrawItem>& out) const override;

private:
    std::string text_;
    float fontSize_ = 14.0f;
    TextAlign align_ = TextAlign::Left;
    TextVAlign valign_ = TextVAlign::Top;
    bool wrap_ = true;
};

}
