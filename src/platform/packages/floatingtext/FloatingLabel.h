#pragma once
// A text with an outline, for texts that float over busy scenery: the text on top of eight
// copies of itself in the outline colour, nudged round it by the outline width. It makes its
// texts as children when it wakes (a copy of a woken label brings its own), centred in its rect
// transform and never catching the pointer.
#include <string>
#include <string_view>

#include "platform/core/CheckedList.h"
#include "platform/core/Declare.h"
#include "platform/core/Script.h"

namespace trelm {

class Text;

class FloatingLabel : public ComponentType<FloatingLabel, Component> {
public:
    static constexpr const char* kTypeName = "FloatingLabel";
    static void declare(Declare<FloatingLabel>& d);

    std::string text;
    float fontSize = 34.0f;  // canvas units
    Color color{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 0.85f};
    float outlineWidth = 2.0f;  // canvas units; 0 draws no outline

    // Its texts, made at wake: the one on top and the outline's.
    Ref<Text> label;
    CheckedList<Ref<Text>> outlines;

    // Shows `t` (short texts, a score say, cost no allocation).
    void setText(std::string_view t);
    // Puts the size, colours and outline width above onto its texts.
    void applyStyle();

    void awake() override;
};

}
