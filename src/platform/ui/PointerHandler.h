#pragma once
// A UI engine component that takes pointer events (buttons, sliders, press targets, on-screen
// sticks). The UI system delivers each event to the first object up the hit element's parent
// chain that has a handler for it, exactly as it does for scripts.
#include <cstdint>

#include "platform/core/Arg.h"
#include "platform/core/ScriptBase.h"
#include "platform/ui/UiComponent.h"

namespace trelm {

class PointerHandler : public UiComponent {
public:
    UiRole uiRole() const override { return UiRole::Handler; }

    // Which events it takes, as kPointerDown / kPointerUp / kPointerClick / kDrag bits.
    virtual std::uint32_t pointerEvents() const = 0;
    // Whether its own rectangle catches the pointer even with no graphic on the element.
    virtual bool catchesPointer() const { return false; }

    // A pointer went down on it, came up after pressing it, clicked it, or dragged from it.
    virtual void onPointerDown(const PointerEventData& e) { (void)e; }
    virtual void onPointerUp(const PointerEventData& e) { (void)e; }
    virtual void onPointerClick(const PointerEventData& e) { (void)e; }
    virtual void onDrag(const PointerEventData& e) { (void)e; }

protected:
    PointerHandler() = default;
};

}
