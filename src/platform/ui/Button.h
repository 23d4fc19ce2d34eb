#pragma once
// A button: a click (down and up on it) runs its bindings, then its code listeners, unless it
// is not interactable or a group above locks it. A locked button still takes the click, so the
// click never falls through to what lies underneath.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Declare.h"
#include "platform/core/Script.h"
#include "platform/ui/OpBinding.h"
#include "platform/ui/Selectable.h"

namespace trelm {

class Button : public ComponentType<Button, Selectable> {
public:
    static constexpr const char* kTypeName = "Button";
    // Code listeners belong to the code that added them, so a copy starts without any.
    static void declare(Declare<Button>& d) { d.custom(bindingListField("onClick", &Button::onClick_)); }

    // Adds a binding run on click, after the earlier ones.
    void addBinding(OpBinding b) { onClick_.push_back(std::move(b)); }
    const std::vector<OpBinding>& bindings() const { return onClick_; }
    void clearBindings() { onClick_.clear(); }
    // Adds code run on click, after every binding.
    void addListener(std::function<void()> f) { listeners_.push_back(std::move(f)); }
    // Whether a binding names `op` (with `arg`, when given).
    bool boundTo(std::string_view op, const Arg* arg = nullptr) const;
    // Runs the click as a pointer would; false when the button is off or locked.
    bool click();

    std::uint32_t pointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void onPointerClick(const PointerEventData& e) override;

private:
    std::vector<OpBinding> onClick_;
    std::vector<std::function<void()>> listeners_;
};

}
