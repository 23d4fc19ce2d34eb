#pragma once

namespace trelm {

// Per-ear level applied to a mono voice.
struct StereoGain {
    float left = 0.0f;
    float right = 0.0f;
    friend bool operator==(const StereoGain&, const StereoGain&) = default;
};

}
