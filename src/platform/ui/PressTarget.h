#pragma once
// The message-based press widget: its rectangle catches the pointer by itself, and each change
// of its press state sends "OnPress" with the new state (true on the first pointer down, false
// when the last one lets go) to the scripts of its object, which declare
// d.op("OnPress", &T::OnPress). Switching the object off while pressed sends false too, so a
// held control never stays stuck down.
#include "platform/core/Declare.h"
#include "platform/core/Script.h"
#include "platform/ui/PointerHandler.h"

namespace trelm {

class PressTarget : public ComponentType<PressTarget, PointerHandler> {
public:
    static constexpr const char* kTypeName = "PressTarget";

    // Held by a pointer right now.
    bool pressed() const { return pressedBy_ > 0; }

    std::uint32_t pointerEvents() const override { return kPointerDown | kPointerUp; }
    bool catchesPointer() const override { return true; }
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onDisable() override;

private:
    int pressedBy_ = 0;
};

}
