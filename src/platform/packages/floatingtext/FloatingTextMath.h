#pragma once
// The floating texts' arithmetic, free of any engine: how a text rises and fades over its life,
// and where a point of the world shows on screen through a camera.
#include <optional>

#include "platform/core/Math.h"

namespace trelm {

// A text rises `riseUnits` over `lifetimeSeconds`, fast at first and slowing, and fades from
// fully shown to nothing over the part of its life after `fadeStartShare`.
struct FloatMotion {
    float riseUnits = 70.0f;
    float lifetimeSeconds = 1.0f;
    float fadeStartShare = 0.4f;
};

struct FloatState {
    float rise = 0.0f;   // units above where it started
    float alpha = 1.0f;  // 0..1
    bool done = false;   // its life is over
};

// The state `ageSeconds` into a text's life (a life of 0 or less is over at once).
FloatState floatAt(const FloatMotion& motion, float ageSeconds);

// A camera as the renderer draws it: at `position`, looking along rotation * +Z, with a vertical
// field of view, onto a screen of `screenPixels`.
struct ScreenCamera {
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    float fieldOfViewDeg = 60.0f;
    float nearClip = 0.3f;
    Vec2 screenPixels{1280.0f, 720.0f};
};

// Where `point` shows on screen, in pixels from the top-left corner (possibly off the screen's
// sides), or none when it lies behind the camera or nearer than its near clip.
std::optional<Vec2> worldToScreen(const ScreenCamera& camera, Vec3 point);

}
