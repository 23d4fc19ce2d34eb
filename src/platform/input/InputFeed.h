#pragma once
// One thing fed to the input service from outside the game (a window's event, a gamepad, a test
// driver, a player program), as a recorder sees it. The game's own on-screen sticks and buttons
// feed what follows from the pointer, so they feed under Input::DerivedFeed and are not seen.
#include <string>

#include "platform/core/Math.h"
#include "platform/input/Touch.h"

namespace trelm {

struct InputFeed {
    enum class Kind {
        Key,            // name, down
        Pointer,        // at
        PointerButton,  // id (0 left, 1 right, 2 middle), down
        Scroll,         // delta
        Touch,          // id, at, phase
        Analog,         // name (the control), value
        HoldKey,        // name (the key), source, down
        Axis,           // name, source, value
        Button,         // name, source, down
        ReleaseSource,  // source
        ReleaseAll,
        // Direct presses on the UI between frames (UiSystem's clickAt and the like); id is the pointer.
        UiClick,    // at
        UiDown,     // at
        UiUp,       // at
        UiRelease,  // at
        UiDrag,     // at, delta
    };
    Kind kind = Kind::Key;
    std::string name{};
    std::string source{};
    Vec2 at{0.0f};
    Vec2 delta{0.0f};
    float value = 0;
    bool down = false;
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
};

}
