#pragma once
// The level timer: counts the time limit down on screen once the level has started, blinks red
// and white with an alert sound in the last ten seconds, and fails the level when time is up.
// It stands still while the level is paused or decided.
//
// The scene wires `timerText` and holds an audio source "TimeAlert"; the controller holds the
// timer as `timerScript` and sets `time` when the level starts.
#include <string>

#include "platform/core/Script.h"

namespace trelm {

class Text;

class Timer : public Script<Timer> {
public:
    static constexpr const char* kTypeName = "Timer";
    static void declare(Declare<Timer>& d);

    Ref<Text> timerText;
    float time = 0;  // seconds left

    // Red, then white 0.5 s later (by name), until the level is lost.
    void Indicate();
    void White();

    void start() override;
    void update() override;

    // "minutes:seconds" for `seconds` left: whole minutes, and the rest rounded on its own, with
    // no leading zeros (200 -> "3:20", 65 -> "1:5", 119.6 -> "1:60").
    static std::string display(float seconds);

private:
    // Ends the blinking with the alert once the level is lost; else true.
    bool keepBlinking();

    bool once = false;
    std::string minutes;
    std::string seconds;
};

}
