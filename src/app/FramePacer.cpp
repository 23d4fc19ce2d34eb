#include "app/FramePacer.h"

namespace trelm {

FramePacer::FramePacer(double refreshHz, bool vsync) : pacing_(!vsync) { setRefreshRate(refreshHz); }

void FramePacer::setRefreshRate(double refreshHz) {
    if (!(refreshHz > 0)) refreshHz = 60;
    period_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / refreshHz));
}

FramePacer::Clock::time_point FramePacer::frameShown(Clock::time_point now) {
    if (!pacing_) {
        // Slow frames say nothing about the swap, so only a majority of fast ones starts pacing.
        if (hasShown_) {
            if (now - lastShown_ < period_ / 2) ++fast_;
            if (++sampled_ == sampleFrames) {
                pacing_ = fast_ * 2 > sampleFrames;
                sampled_ = fast_ = 0;
            }
        }
        hasShown_ = true;
        lastShown_ = now;
        if (!pacing_) return now;
        next_ = now;
    }
    // The deadlines keep to a grid, so the sleep's own lateness does not add up; a frame that ran
    // past its deadline restarts the grid rather than earning quick frames to catch up.
    next_ += period_;
    if (next_ < now) next_ = now;
    return next_;
}

}
