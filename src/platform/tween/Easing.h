#pragma once
// The standard easing curves, as functions from linear progress 0..1 to eased progress.

namespace trelm {

enum class Ease {
    Linear,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInCubic,
    EaseOutCubic,
    EaseInOutCubic,
    EaseInSine,
    EaseOutSine,
    EaseInOutSine,
    EaseInExpo,
    EaseOutExpo,
    EaseInBack,      // overshoot 1.70158
    EaseOutBack,     // overshoot 1.70158
    EaseInOutBack,
    EaseOutElastic,  // period 0.3 of the duration
    EaseOutBounce,
};

// Eased progress for linear progress t in 0..1, exactly 0 at the start and 1 at the end (back
// and elastic curves leave 0..1 on the way). t outside 0..1 counts as the nearer end.
float ease(Ease curve, float t);

}
