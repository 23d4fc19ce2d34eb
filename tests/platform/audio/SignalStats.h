#pragma once
// Measurements the audio tests make on mono or interleaved sample buffers.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace trelm::test {

// Sign changes, ignoring exact zeros (fades start and end on them).
inline int zeroCrossings(std::span<const float> s, std::size_t stride = 1, std::size_t offset = 0) {
    int count = 0;
    int last = 0;
    for (std::size_t i = offset; i < s.size(); i += stride) {
        int sign = s[i] > 0.0f ? 1 : (s[i] < 0.0f ? -1 : 0);
        if (sign != 0 && last != 0 && sign != last) ++count;
        if (sign != 0) last = sign;
    }
    return count;
}

inline float peak(std::span<const float> s, std::size_t stride = 1, std::size_t offset = 0) {
    float p = 0.0f;
    for (std::size_t i = offset; i < s.size(); i += stride) p = std::max(p, std::fabs(s[i]));
    return p;
}

inline float rms(std::span<const float> s, std::size_t stride = 1, std::size_t offset = 0) {
    double sum = 0.0;
    std::size_t n = 0;
    for (std::size_t i = offset; i < s.size(); i += stride, ++n) sum += double(s[i]) * s[i];
    return n ? static_cast<float>(std::sqrt(sum / double(n))) : 0.0f;
}

// One channel (0 = left, 1 = right) of an interleaved stereo buffer.
inline std::vector<float> channel(std::span<const float> stereo, int which) {
    std::vector<float> out;
    out.reserve(stereo.size() / 2);
    for (std::size_t i = static_cast<std::size_t>(which); i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
}

}
