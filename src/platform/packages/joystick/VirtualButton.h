#pragma once
// An on-screen button that holds a named input button (e.g. "Fire1", "Forward") while any
// pointer presses it, so scripts read it like a key: down on the first frame, held after, up
// once on release. Switching it off lets go. Its rectangle catches the pointer by itself.
#include <string>
#include <vector>

#include "platform/core/Declare.h"
#include "platform/core/Script.h"
#include "platform/input/Actions.h"
#include "platform/ui/PointerHandler.h"

namespace trelm {

class Input;

class VirtualButton : public ComponentType<VirtualButton, PointerHandler> {
public:
    static constexpr const char* kTypeName = "VirtualButton";
    // A copy is not held and feeds under its own name.
    static void declare(Declare<VirtualButton>& d) { d.field("button", &VirtualButton::button_); }

    // The input button it holds (default "Fire1").
    void setButton(std::string name);
    // The input button it holds.
    const std::string& button() const { return button_; }
    // Whether a pointer holds it.
    bool held() const { return !pointers_.empty(); }

    std::uint32_t pointerEvents() const override { return kPointerDown | kPointerUp; }
    bool catchesPointer() const override { return true; }
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void awake() override;
    void onDisable() override;

private:
    void feed();

    std::string button_ = Actions::Fire1;
    Input* input_ = nullptr;  // set on wake; the service outlives every object
    std::string source_;
    std::vector<int> pointers_;
};

}
