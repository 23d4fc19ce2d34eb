#pragma once
// Holds a window's frames to the display's rate when the swap does not. With vsync in effect the
// swap waits for the display; without it (refused, or accepted and ignored, as virtual X servers
// do) a cheap frame loop would spin as fast as it can. Frame intervals are watched, and pacing
// starts once most of them come in far under one refresh period.
#include <chrono>

namespace trelm {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // `refreshHz` <= 0 (the display does not say) paces at 60; `vsync`: a swap interval is in effect.
    FramePacer(double refreshHz, bool vsync);

    // Follows the display the window is on.
    void setRefreshRate(double refreshHz);
    // Called when a frame has been shown, at `now`; returns when the next frame should start
    // (`now` or earlier when there is nothing to wait for).
    Clock::time_point frameShown(Clock::time_point now);
    // Whether frames are held back by this pacer rather than by the swap.
    bool pacing() const { return pacing_; }
    // One refresh period.
    Clock::duration period() const { return period_; }

    // Intervals judged per verdict on whether the swap waits.
    static constexpr int sampleFrames = 60;

private:
    Clock::duration period_;
    bool pacing_;
    bool hasShown_ = false;
    Clock::time_point lastShown_{}, next_{};
    int sampled_ = 0, fast_ = 0;
};

}
