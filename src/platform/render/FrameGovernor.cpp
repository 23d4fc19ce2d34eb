/*
 * Lowers or restores render quality according to measured frame times. addFrame collects times
 * until a window is full, compares their 90th percentile with the budget and moves level_ by at
 * most one step; quality() then derives the settings from the base and that level. A true result
 * from addFrame is the cue to read quality() again.
 */
#include "platform/render/FrameGovernor.h"

#include <algorithm>
#include <cmath>

namespace trelm {

const std::vector<FrameGovernor::Step>& FrameGovernor::steps() {
    // Fewer pixels first: they are what a slow GPU (or a software one) spends its frame on, and
    // the UI stays sharp. Then a smaller shadow map, then a shorter view.
    static const std::vector<Step> s = {
        {0.85f, 0, 1.0f}, {0.75f, 0, 1.0f}, {0.65f, 0, 1.0f}, {0.55f, 0, 1.0f}, {0.5f, 0, 1.0f},
        {1.0f, 1024, 1.0f}, {1.0f, 512, 1.0f}, {1.0f, 0, 0.8f}, {1.0f, 0, 0.6f},
    };
    return s;
}

// Measurements taken under the old base are dropped; the budget is kept.
void FrameGovernor::setBase(const RenderQuality& base) {
    base_ = base;
    level_ = 0;
    window_.clear();
    windowSeconds_ = 0.0;
    calmWindows_ = 0;
    steppedDown_ = false;
}

void FrameGovernor::setBudget(double seconds) {
    if (std::isfinite(seconds) && seconds > 0.0) budget_ = seconds;
}

double FrameGovernor::percentile90(std::vector<double> times) {
    if (times.empty()) return 0.0;
    // Nearest rank, counted from zero: 10 times give k = 8, the ninth smallest, and a single time
    // gives k = 0.
    const std::size_t k = std::min(times.size() - 1, static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(times.size()))) - 1);
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(k), times.end());
    return times[k];
}

bool FrameGovernor::addFrame(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) return false;
    window_.push_back(seconds);
    windowSeconds_ += seconds;
    // The small tolerance absorbs rounding, so 120 frames of 1/60 s fill the window even if their
    // sum falls just short of 2.
    if (windowSeconds_ < kWindowSeconds - 1e-9) return false;
    const double p90 = percentile90(window_);
    window_.clear();
    windowSeconds_ = 0.0;
    const int deepest = static_cast<int>(steps().size());
    if (p90 > budget_ * kOverFactor) {
        calmWindows_ = 0;
        if (level_ >= deepest) return false;
        changeTo(level_ + 1);
        steppedDown_ = true;
        return true;
    }
    // At a 16.67 ms budget, above 17.5 ms steps down and below about 11.67 ms counts as calm;
    // anything between resets the calm count. After a step down four calm windows are needed, and
    // each further step up takes one.
    if (p90 < budget_ * kUnderFactor && level_ > 0) {
        ++calmWindows_;
        if (steppedDown_ && calmWindows_ < kWindowsBeforeRetry) return false;
        changeTo(level_ - 1);
        steppedDown_ = false;
        calmWindows_ = 0;
        return true;
    }
    calmWindows_ = 0;
    return false;
}

void FrameGovernor::changeTo(int level) { level_ = std::clamp(level, 0, static_cast<int>(steps().size())); }

RenderQuality FrameGovernor::quality() const {
    RenderQuality q = base_;
    for (int i = 0; i < level_; ++i) {
        const Step& s = steps()[static_cast<std::size_t>(i)];
        // Scale and shadow size take the minimum, so a step never raises a lower base, while draw
        // distance multiplies: all nine steps leave 0.8 * 0.6 = 0.48 of it.
        q.renderScale = std::min(q.renderScale, s.renderScale);
        if (s.shadowMapSize > 0) q.shadowMapSize = q.shadowMapSize > 0 ? std::min(q.shadowMapSize, s.shadowMapSize) : s.shadowMapSize;
    }
    for (int i = 0; i < level_; ++i) q.drawDistanceScale *= steps()[static_cast<std::size_t>(i)].drawDistanceScale;
    return q;
}

}
