#pragma once
// A value between a minimum and a maximum, set by code, by pressing and dragging across the
// slider's rectangle, or a key step at a time (the arrow keys, when it has the focus). Change
// listeners (bindings taking the new value as a float, and code
// listeners) run only when the value really changes.
#include <functional>
#include <vector>

#include "platform/core/Declare.h"
#include "platform/core/Script.h"
#include "platform/ui/OpBinding.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace trelm {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public ComponentType<Slider, Selectable> {
public:
    static constexpr const char* kTypeName = "Slider";
    // Code listeners belong to the code that added them, so a copy starts without any.
    static void declare(Declare<Slider>& d) {
        d.field("value", &Slider::value_);
        d.field("minValue", &Slider::min_);
        d.field("maxValue", &Slider::max_);
        d.field("wholeNumbers", &Slider::wholeNumbers_);
        d.field("direction", &Slider::direction_);
        d.field("keyStep", &Slider::keyStep_);
        d.field("fillRect", &Slider::fillRect_);
        d.field("handleRect", &Slider::handleRect_);
        d.custom(bindingListField("onValueChanged", &Slider::onValueChanged_));
    }

    // The range's ends (either may be the larger).
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Changing a bound keeps the value inside, notifying when that moves it.
    void setMinValue(float v);
    void setMaxValue(float v);
    // Whether the value rounds to whole numbers.
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);
    // Which way pointer movement raises the value.
    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection d) { direction_ = d; updateVisuals(); }

    // The current value.
    float value() const { return value_; }
    // Clamps (and rounds for whole numbers), then notifies if the value changed.
    void setValue(float v) { set(v, true); }
    // The same without notifying.
    void setValueWithoutNotify(float v) { set(v, false); }
    // How far one key step moves the value; 0 or less means a tenth of the range.
    float keyStep() const { return keyStep_; }
    void setKeyStep(float step) { keyStep_ = step; }
    // Moves the value `steps` key steps up (down when negative), landing on the marks a whole
    // number of key steps above the lower end, so a value the pointer left between two marks
    // goes to the next one that way. Clamps and notifies as setValue does.
    void stepBy(int steps);

    // The value as 0..1 of the range.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    // Adds a binding called with the new value, after the earlier ones.
    void addBinding(OpBinding b) { onValueChanged_.push_back(std::move(b)); }
    const std::vector<OpBinding>& bindings() const { return onValueChanged_; }
    // Adds code called with the new value, after every binding.
    void addListener(std::function<void(float)> f) { listeners_.push_back(std::move(f)); }

    // Optional pieces kept in step with the value: the fill grows to it, the handle sits on it.
    void setFillRect(RectTransform* r) { fillRect_ = Ref<RectTransform>(r); updateVisuals(); }
    void setHandleRect(RectTransform* r) { handleRect_ = Ref<RectTransform>(r); updateVisuals(); }

    std::uint32_t pointerEvents() const override { return kPointerDown | kPointerUp | kDrag; }
    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void awake() override { updateVisuals(); }

private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void setFromPointer(Vec2 position);
    void updateVisuals();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    float keyStep_ = 0.0f;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    std::vector<OpBinding> onValueChanged_;
    std::vector<std::function<void(float)>> listeners_;
};

}
