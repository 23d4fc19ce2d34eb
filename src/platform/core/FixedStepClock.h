#pragma once
// Turns frame time into whole physics steps. Pure, so it is testable without a window.

namespace trelm {

struct FixedStepPlan {
    int steps = 0;
    double leftover = 0;  // scaled seconds carried to the next frame
};

// Steps due after adding `dt` to `carried`, at `step` seconds each, at most `maxSteps`; time
// beyond the cap is dropped so a long frame cannot snowball into ever longer frames. The engine
// caps the frame time itself first, so in a game this last resort never drops anything.
inline FixedStepPlan planFixedSteps(double carried, double dt, double step, int maxSteps) {
    FixedStepPlan plan;
    double acc = carried + dt;
    // A hair of tolerance: 50 steps of 1/50 s must not lose one to rounding.
    const double eps = step * 1e-6;
    while (acc + eps >= step && plan.steps < maxSteps) {
        acc -= step;
        ++plan.steps;
    }
    if (acc + eps >= step) acc = 0;  // capped: drop the backlog
    plan.leftover = acc < 0 ? 0 : acc;
    return plan;
}

}
