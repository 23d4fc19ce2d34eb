#pragma once
// The gamepad's controls by the names the input service is fed: buttons as keys (so they read
// with getKey and count for anyKey), sticks and triggers as analog controls. Sticks read -1 .. 1
// with right and up positive, triggers 0 .. 1. The key map decides what each one drives.
namespace trelm {

struct Gamepad {
    static constexpr const char* kA = "gamepad a";
    static constexpr const char* kB = "gamepad b";
    static constexpr const char* kX = "gamepad x";
    static constexpr const char* kY = "gamepad y";
    static constexpr const char* kBack = "gamepad back";
    static constexpr const char* kGuide = "gamepad guide";
    static constexpr const char* kStart = "gamepad start";
    static constexpr const char* kLeftStick = "gamepad left stick";
    static constexpr const char* kRightStick = "gamepad right stick";
    static constexpr const char* kLeftShoulder = "gamepad left shoulder";
    static constexpr const char* kRightShoulder = "gamepad right shoulder";
    static constexpr const char* kDpadUp = "gamepad dpad up";
    static constexpr const char* kDpadDown = "gamepad dpad down";
    static constexpr const char* kDpadLeft = "gamepad dpad left";
    static constexpr const char* kDpadRight = "gamepad dpad right";

    static constexpr const char* kLeftX = "gamepad left x";
    static constexpr const char* kLeftY = "gamepad left y";
    static constexpr const char* kRightX = "gamepad right x";
    static constexpr const char* kRightY = "gamepad right y";
    static constexpr const char* kLeftTrigger = "gamepad left trigger";
    static constexpr const char* kRightTrigger = "gamepad right trigger";

    // Share of a stick's travel around the centre that reads 0: worn sticks rest off centre.
    static constexpr float kStickDeadZone = 0.15f;
    // Share of a trigger's travel that reads 0, so a resting finger does not creep the car on.
    static constexpr float kTriggerDeadZone = 0.05f;

    // A stick axis as pads report it (-32768 .. 32767) in -1 .. 1: the dead zone reads 0 and the
    // rest is stretched to reach 1 at the end of the travel. `flip` turns it round (pads report
    // up as negative).
    static float stick(int raw, bool flip = false);
    // A trigger as pads report it (0 .. 32767) in 0 .. 1, with its dead zone.
    static float trigger(int raw);
};

}
