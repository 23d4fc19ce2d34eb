#pragma once
// Small seeded random stream: the same seed gives the same city on every platform.
#include <cstdint>

namespace trelm {

class SplitMix64 {
public:
    explicit SplitMix64(std::uint64_t seed);

    // Returns the next 64 random bits.
    std::uint64_t next();
    // Returns a float in [0, 1).
    float uniform();
    // Returns a float in [lo, hi).
    float range(float lo, float hi);
    // Returns an integer in [0, count); 0 when count is not positive.
    int index(int count);
    // Returns true with probability p.
    bool chance(float p);
    // Returns a well-mixed 64-bit hash of `value` (stateless; for position-keyed noise).
    static std::uint64_t mix(std::uint64_t value);

private:
    std::uint64_t state_;
};

}
