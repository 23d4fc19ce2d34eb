#pragma once
// Frame time: scaled and unscaled, the global time scale, time since start and frame count.
#include <cstdint>

namespace trelm {

// Game times are sums of frame times (30 x 1/60 is 0.49999999999999994), so a moment counts as
// reached within this tolerance, far below one frame.
inline constexpr double kTimeEps = 1e-6;

class Time {
public:
    // Scaled seconds of this frame (the fixed step while fixed steps run).
    float deltaTime() const { return static_cast<float>(inFixedStep_ ? fixedDeltaTime_ : delta_); }
    // Real seconds of this frame, whatever the time scale.
    float unscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
    // Scaled seconds since start.
    double time() const { return time_; }
    // Real seconds since start.
    double unscaledTime() const { return unscaledTime_; }
    // Frames begun since start (the first frame is 1).
    std::uint64_t frameCount() const { return frame_; }
    // The global time scale: 0 freezes scaled time, 1 is normal speed.
    float timeScale() const { return scale_; }
    void setTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
    // Scaled seconds per physics step.
    double fixedDeltaTime() const { return fixedDeltaTime_; }
    // The most scaled time one frame advances (eight physics steps by default). A longer frame
    // slows the game down instead of letting physics fall behind calls, routines and tweens.
    double maximumDeltaTime() const { return maxDelta_; }
    void setMaximumDeltaTime(double seconds) { maxDelta_ = seconds > 0 ? seconds : fixedDeltaTime_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Engine;
    double delta_ = 0;
    double unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedDeltaTime_ = 0.02;
    double maxDelta_ = 8 * 0.02;
    float scale_ = 1;
    std::uint64_t frame_ = 0;
    bool inFixedStep_ = false;
};

}
