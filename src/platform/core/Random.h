#pragma once
// The one seeded random generator every script draws from, so a seed makes a run repeatable.
#include <cstdint>

namespace trelm {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    // Restarts the sequence from a seed.
    void setSeed(std::uint64_t seed);
    // 64 random bits.
    std::uint64_t next();
    // A float in [0, 1].
    float value();
    // A float in [min, max].
    float range(float min, float max);
    // An int in [min, max) (min when the range is empty).
    int range(int min, int maxExclusive);

private:
    std::uint64_t s_[4];
};

}
