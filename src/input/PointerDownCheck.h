#pragma once
// A press-and-hold button: `pressing` from a press on the element until its release (or as the
// message "OnPress" last said). With `pressState` it shrinks a little while held. On release a
// slider on the same element goes back to its middle.
//
// The scene puts it on a button; "OnPress" comes from the message-based press toolkit.
#include "platform/core/Script.h"

namespace trelm {

class Slider;

class PointerDownCheck : public Script<PointerDownCheck> {
public:
    static constexpr const char* kTypeName = "PointerDownCheck";
    static void declare(Declare<PointerDownCheck>& d);

    static constexpr float kPressedScale = 0.9f;
    static constexpr float kSliderRest = 0.5f;

    bool pressing = false;
    bool pressState = false;

    void OnPress(bool isPressed);

    void awake() override;
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;

private:
    Ref<Slider> slider;
};

}
