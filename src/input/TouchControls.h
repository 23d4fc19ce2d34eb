#pragma once
// Keeps the on-screen sticks and buttons out of a keyboard and mouse player's view: they fade
// out and let clicks through until a finger touches the screen, and go again when a key or mouse
// button is pressed. Each wired set carries a CanvasGroup (added when missing); the sets' own
// switching on and off (by body and outcome) is left as it is.
#include "platform/core/CheckedList.h"
#include "platform/core/Script.h"

namespace trelm {

class TouchControls : public Script<TouchControls> {
public:
    static constexpr const char* kTypeName = "TouchControls";
    static void declare(Declare<TouchControls>& d);

    // Wired by the scene: the touch-only control sets.
    CheckedList<Ref<GameObject>> sets;

    // Whether the sets show now.
    bool shown() const { return shown_; }

    void start() override;
    void update() override;

private:
    void apply(bool show);
    bool shown_ = true;
};

}
