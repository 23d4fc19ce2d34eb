/*
 * Funnels value changes through set(), which clamps, drops non-changes, moves the fill and handle,
 * then runs bindings before listeners. Pointer positions become a 0..1 share of the rectangle, and
 * key steps become marks above the lower end, before they get there.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace trelm {

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
}

float Slider::clampValue(float v) const {
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    // std::clamp would let NaN through, and as NaN never equals itself, set() would then take it
    // for a change on every call.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    const float next = clampValue(v);
    if (next == value_) return;
    value_ = next;
    updateVisuals();
    if (!notify) return;
    // Run from copies, since a callback may add bindings or listeners and so reallocate the lists
    // being walked.
    const auto bindings = onValueChanged_;
    const auto listeners = listeners_;
    for (const OpBinding& b : bindings) b.run(*this, value_);
    for (const auto& f : listeners) f(value_);
}

void Slider::stepBy(int steps) {
    if (steps == 0) return;
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    float step = keyStep_ > 0 && std::isfinite(keyStep_) ? keyStep_ : (hi - lo) / 10.0f;
    if (wholeNumbers_) step = std::max(1.0f, std::round(step));
    // Equal ends with no key step set give a zero step, which must not reach the division below.
    if (!(step > 0)) return;
    // A little slack, so a value that is a mark but for rounding (0.7 + 0.1) counts as that mark.
    constexpr float kSlack = 1e-3f;
    const float at = (value_ - lo) / step;
    // With range 0 to 1 and step 0.1, 0.75 is at 7.5: one step up gives mark 8 (0.8), one down
    // gives mark 7 (0.7).
    const float mark = steps > 0 ? std::floor(at + kSlack) + static_cast<float>(steps)
                                 : std::ceil(at - kSlack) + static_cast<float>(steps);
    setValue(lo + mark * step);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * t); }

void Slider::setFromPointer(Vec2 position) {
    const UiRect r = RectTransform::of(gameObject()).screenRect();
    const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
    const float extent = horizontal ? r.width : r.height;
    if (extent <= 0) return;
    // Screen y runs down, so vertical sliders measure up from the bottom edge. For x = 150 on a
    // rectangle from 100 to 300, t is 0.25, or 0.75 right to left.
    float t = horizontal ? (position.x - r.x) / extent : (r.y + r.height - position.y) / extent;
    if (direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom) t = 1.0f - t;
    setNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

void Slider::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (isActiveAndEnabled() && isInteractable()) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEventData& e) {
    if (isActiveAndEnabled() && isInteractable()) setFromPointer(e.position);
}

void Slider::updateVisuals() {
    const float t = normalizedValue();
    const bool horizontal = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft;
    const bool reversed = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (RectTransform* fill = fillRect_.get()) {
        Vec2 lo(0.0f), hi(1.0f);
        // At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed; the other axis stays
        // fully stretched.
        if (reversed) lo[axis] = 1.0f - t;
        else hi[axis] = t;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = reversed ? 1.0f - t : t;
        handle->setAnchors(lo, hi);
    }
}

}
