#pragma once
// The named axes and buttons of the game, each spelled once. The key map binds them, on-screen
// controls and scenario lines feed them, scripts and kits read them: a misspelt name is then a
// build error instead of an input that silently never fires.
#include <span>

namespace trelm {

struct Actions {
    // ---- Axes (-1..1; the mouse axes are pointer movement and are not clamped)
    static constexpr const char* Horizontal = "Horizontal";  // steer, bank, walk sideways
    static constexpr const char* Vertical = "Vertical";      // drive forward and back, climb and dive
    static constexpr const char* MouseX = "Mouse X";          // look left and right
    static constexpr const char* MouseY = "Mouse Y";          // look up and down
    static constexpr const char* MouseScrollWheel = "Mouse ScrollWheel";

    // ---- Buttons
    static constexpr const char* Fire1 = "Fire1";          // first weapon
    static constexpr const char* Fire2 = "Fire2";          // second weapon
    static constexpr const char* C = "C";                  // switch camera
    static constexpr const char* Forward = "Forward";      // fly forward
    static constexpr const char* Handbrake = "Handbrake";  // lock the rear wheels
    static constexpr const char* Run = "Run";              // the robot runs
    static constexpr const char* Jump = "Jump";            // the robot jumps

    // Every axis above.
    static std::span<const char* const> axes();
    // Every button above.
    static std::span<const char* const> buttons();
};

}
