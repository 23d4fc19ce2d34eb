#pragma once
// An on-screen stick. Pressing inside its rectangle and dragging moves the knob within a radius
// of the centre and feeds two named axes with -1..1 (right and up positive); letting go, or the
// stick being switched off, puts the knob back and the axes to 0. Its rectangle catches the
// pointer by itself. The axes reach scripts on the frame after the pointer event, like any input
// fed between frames.
#include <optional>
#include <string>

#include "platform/core/Declare.h"
#include "platform/core/Script.h"
#include "platform/input/Actions.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace trelm {

class Input;

class VirtualJoystick : public ComponentType<VirtualJoystick, PointerHandler> {
public:
    static constexpr const char* kTypeName = "VirtualJoystick";
    // A copy is not held and feeds under its own name.
    static void declare(Declare<VirtualJoystick>& d) {
        d.field("horizontalAxis", &VirtualJoystick::horizontalAxis_);
        d.field("verticalAxis", &VirtualJoystick::verticalAxis_);
        d.field("radius", &VirtualJoystick::radius_);
        d.field("knob", &VirtualJoystick::knob_);
    }

    // The axes it feeds (default "Horizontal" and "Vertical").
    void setAxes(std::string horizontal, std::string vertical);
    // How far the knob travels from the centre for a full deflection, in the stick's own units;
    // 0 uses half the smaller side of its rectangle.
    void setRadius(float units) { radius_ = units; }
    // The element moved to show the deflection (a child of the stick, anchored at its centre).
    void setKnob(RectTransform* knob) { knob_ = Ref<RectTransform>(knob); }
    // Deflection now, each component -1..1, y up.
    Vec2 value() const { return value_; }
    // Whether a pointer holds it.
    bool held() const { return pointer_.has_value(); }

    std::uint32_t pointerEvents() const override { return kPointerDown | kPointerUp | kDrag; }
    bool catchesPointer() const override { return true; }
    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void awake() override;
    void onDisable() override;

private:
    void follow(Vec2 position);
    void show(Vec2 v, Vec2 knobOffset);
    void feed();

    std::string horizontalAxis_ = Actions::Horizontal;
    std::string verticalAxis_ = Actions::Vertical;
    float radius_ = 0.0f;
    Ref<RectTransform> knob_;
    Input* input_ = nullptr;  // set on wake; the service outlives every object
    std::string source_;
    std::optional<int> pointer_;
    Vec2 value_{0.0f};
};

}
