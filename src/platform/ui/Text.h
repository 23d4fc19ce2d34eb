#pragma once
// A label. The font size is in canvas units and grows with the canvas scale and the element's
// scale, so a popping panel's text pops with it. It holds the English text and shows it in the
// language shown (the engine's Translator), looked up as it is drawn, so a change of language
// shows on the next frame; a text built from parts keeps its pattern and parts for that.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Declare.h"
#include "platform/i18n/Format.h"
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

    // The English string (UTF-8, '\n' breaks lines).
    const std::string& text() const { return text_; }
    void setText(std::string t) {
        text_ = std::move(t);
        parts_.reset();
    }
    // Shows `pattern` (a marked printf-style text) filled with `args`: text() reads the English,
    // the screen the catalogue's pattern, which may order the parts its own way.
    void setFormat(std::string pattern, std::vector<FormatArg> args);
    // The same for a text with plural forms, picked for `n` by the catalogue's rule.
    void setPlural(std::string singular, std::string plural, long long n, std::vector<FormatArg> args);
    // What the screen shows: the text in the language shown.
    std::string shown() const;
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
    struct Parts {
        std::string pattern, plural;  // plural empty: a plain pattern
        long long n = 0;
        std::vector<FormatArg> args;
    };
    std::string text_;
    std::optional<Parts> parts_;
    float fontSize_ = 14.0f;
    TextAlign align_ = TextAlign::Left;
    TextVAlign valign_ = TextVAlign::Top;
    bool wrap_ = true;
};

}
