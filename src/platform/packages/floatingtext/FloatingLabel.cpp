/*
 * Draws outlined text by stacking a top text over shifted copies in the outline colour. awake
 * makes the texts if needed, then setText and applyStyle push the fields onto them; a style field
 * changed later shows only after applyStyle is called.
 */
#include "platform/packages/floatingtext/FloatingLabel.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace trelm {
namespace {

// applyStyle steps 45 degrees per copy, so 8 copies close the circle; change the two together.
constexpr int kOutlineCopies = 8;

Text& addText(GameObject& parent, const char* name) {
    GameObject& o = parent.engine().createObject(name, &parent);
    RectTransform::of(o).stretch();
    auto& t = o.addComponent<Text>();
    t.setAlignment(TextAlign::Center, TextVAlign::Middle);
    t.setWrap(false);
    t.setRaycastTarget(false);  // a floating text never takes a tap meant for a button under it
    return t;
}

}

void FloatingLabel::declare(Declare<FloatingLabel>& d) {
    d.field("text", &FloatingLabel::text);
    d.field("fontSize", &FloatingLabel::fontSize);
    d.field("color", &FloatingLabel::color);
    d.field("outlineColor", &FloatingLabel::outlineColor);
    d.field("outlineWidth", &FloatingLabel::outlineWidth);
    d.field("label", &FloatingLabel::label);
    d.field("outlines", &FloatingLabel::outlines);
}

void FloatingLabel::awake() {
    RectTransform::of(gameObject());
    if (!label) {
        // The outline first, so the text draws over it.
        outlines.clear();
        for (int i = 0; i < kOutlineCopies; ++i) outlines.push_back(&addText(gameObject(), "Outline"));
        label = &addText(gameObject(), "Text");
    }
    // Done even when the texts already exist, so they match this label's own fields.
    setText(text);
    applyStyle();
}

void FloatingLabel::setText(std::string_view t) {
    // awake passes `text` itself as `t`; assign copes with that overlap, and the texts are then
    // fed from `text`, not `t`.
    text.assign(t);
    if (!label) return;  // not awake yet: it shows the text when it wakes
    label->setText(text);
    for (const Ref<Text>& o : outlines) o->setText(text);
}

void FloatingLabel::applyStyle() {
    if (!label) return;
    label->setFontSize(fontSize);
    label->setColor(color);
    const bool outlined = outlineWidth > 0.0f && outlineColor.a > 0.0f;
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        Text& o = *outlines[i];
        // All round the text, at 45-degree steps.
        const float a = glm::radians(45.0f * static_cast<float>(i));
        // At width 2, copy 0 sits at (2, 0) and copy 1 at about (1.41, 1.41).
        const Vec2 dir(std::cos(a), std::sin(a));
        RectTransform::of(o.gameObject()).setAnchoredPosition(dir * outlineWidth);
        o.setFontSize(fontSize);
        o.setColor(outlineColor);
        o.setEnabled(outlined);
    }
}

}
