#pragma once
// Keeps the frame inside the display's budget when the player leaves the quality to the game.
// It watches the last two seconds of frame times; when their 90th percentile runs over the budget
// it takes one step down from the chosen quality (the render scale first, then the shadow map's
// size, then the draw distance), and when it stays well under it steps back up. Stepping up again
// after a step down waits longer, so a frame rate on the edge does not see-saw every two seconds.
#include <cstddef>
#include <vector>

#include "platform/render/RenderQuality.h"

namespace trelm {

class FrameGovernor {
public:
    // One step below the chosen quality; the steps apply in order, each on top of the ones before.
    struct Step {
        float renderScale = 1.0f;      // the view's share of the window, 1 keeps it
        int shadowMapSize = 0;         // 0 keeps it
        float drawDistanceScale = 1.0f;  // multiplies the chosen one
    };
    static const std::vector<Step>& steps();

    // Seconds of frames each decision looks at.
    static constexpr double kWindowSeconds = 2.0;
    // Over budget by this factor counts as too slow (timers jitter by a little on every machine).
    static constexpr double kOverFactor = 1.05;
    // Under budget by this factor counts as room to spare.
    static constexpr double kUnderFactor = 0.7;
    // Windows in a row well under the budget before it steps up again after it had to step down.
    static constexpr int kWindowsBeforeRetry = 4;

    // The quality it starts from and never goes above; back to its first step.
    void setBase(const RenderQuality& base);
    const RenderQuality& base() const { return base_; }
    // The display's time for one frame, in seconds (1/60 when it does not say).
    void setBudget(double seconds);
    double budget() const { return budget_; }
    // Counts one frame's time in seconds; true when the quality changed with it.
    bool addFrame(double seconds);
    // How many steps below the base it is (0: the base itself).
    int level() const { return level_; }
    // The base with the current steps taken.
    RenderQuality quality() const;
    // The 90th percentile of `times` (seconds), 0 for none.
    static double percentile90(std::vector<double> times);

private:
    void changeTo(int level);

    RenderQuality base_;
    double budget_ = 1.0 / 60.0;
    int level_ = 0;
    std::vector<double> window_;
    double windowSeconds_ = 0.0;
    int calmWindows_ = 0;      // windows in a row well under the budget
    bool steppedDown_ = false;  // the last change was a step down
};

}
