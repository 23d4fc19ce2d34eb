#pragma once
// One finger on the screen as a frame sees it.
#include "platform/core/Math.h"

namespace trelm {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};       // screen pixels, origin top-left
    Vec2 deltaPosition{0.0f};  // movement since the previous frame
    Vec2 pressPosition{0.0f};  // where the finger came down
    TouchPhase phase = TouchPhase::Began;
};

}
