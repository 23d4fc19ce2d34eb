#pragma once
// Marks a canvas or panel whose controls (buttons and sliders) the keyboard and gamepad move
// between. Of the active scopes the one drawn last (the topmost panel) holds the focus, so an
// open dialog keeps the arrows to itself; a canvas without a scope (a driving display) is left to
// the pointer.
#include "platform/core/Declare.h"
#include "platform/core/Script.h"
#include "platform/ui/Button.h"
#include "platform/ui/Selectable.h"

namespace trelm {

class FocusScope : public ComponentType<FocusScope, Component> {
public:
    static constexpr const char* kTypeName = "FocusScope";
    static void declare(Declare<FocusScope>& d) {
        d.field("firstSelected", &FocusScope::firstSelected);
        d.field("cancel", &FocusScope::cancel);
        d.field("pressGuardSeconds", &FocusScope::pressGuardSeconds);
        d.field("spacePresses", &FocusScope::spacePresses);
    }

    // Focused when the scope comes on top, and whenever the focus has nowhere else to be (none:
    // the first control in reading order).
    Ref<Selectable> firstSelected;
    // Pressed by Escape (and the gamepad's start): the panel's back or close button.
    Ref<Button> cancel;
    // A panel that opens over play: for this long after the focus first lands on it, Enter (and
    // the gamepad's A) press nothing and no frame is drawn, so a key held or hit late for
    // something else cannot press its first button unseen.
    float pressGuardSeconds = 0.0f;
    // Whether space presses the focused button; off where space is a fire key.
    bool spacePresses = true;

    // The control that had the focus when the scope last lost the top, so coming back to a panel
    // finds the player where they left it. Kept only while it is one of this scope's controls.
    Ref<Selectable> lastFocused;

    void onEnable() override;
    void onDisable() override;
};

}
