/*
 * Produces repeatable random values by stepping a counter and hashing it; the float, range, index
 * and chance helpers draw from next().
 */
#include "scenes/models/SplitMix64.h"

namespace trelm {

SplitMix64::SplitMix64(std::uint64_t seed) : state_(seed) {}

// Each step is reversible, so distinct inputs give distinct outputs.
std::uint64_t SplitMix64::mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t SplitMix64::next() {
    state_ += 0x9E3779B97F4A7C15ull;
    return mix(state_);
}

float SplitMix64::uniform() {
    // Top 24 bits: exactly representable, so the result never rounds up to 1.
    return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f);
}

float SplitMix64::range(float lo, float hi) {
    return lo + (hi - lo) * uniform();
}

int SplitMix64::index(int count) {
    // Returns without drawing, so the stream does not advance.
    if (count <= 0) return 0;
    return static_cast<int>(next() % static_cast<std::uint64_t>(count));
}

bool SplitMix64::chance(float p) {
    return uniform() < p;
}

}
