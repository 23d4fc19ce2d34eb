#pragma once
// Game controllers through SDL, for the window layer's event pump: each pad is opened when SDL
// reports it plugged in (at start-up too) and closed when pulled out, and its buttons, sticks and
// triggers are fed to the input service under the names in Gamepad.h. Several pads drive the
// same controls: a button is down while any pad holds it, an axis reads the pad pushing it
// furthest. A pad pulled out lets go of everything it held.
#include <memory>

union SDL_Event;

#include "platform/core/Log.h"

namespace trelm {

class Input;

class SdlGamepads {
public:
    // Starts SDL's game controller system; without one the game simply has no pads. Pads coming
    // and going are told to `log`.
    explicit SdlGamepads(LogTarget log = {});
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    // Takes a controller event (added, removed, button, axis); false for any other event.
    bool handle(const SDL_Event& event, Input& input);
    // Pads open now.
    int count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}
