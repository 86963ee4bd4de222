#pragma once
// The one seeded generator of the game (`--seed`). The algorithm is our own
// (xoshiro128**), so a seed gives the same numbers on every platform.
#include <cstdint>

namespace bm {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed);
    uint32_t next();
    // Uniform in [min, max], both ends included.
    float range(float min, float max);
    // Uniform in [min, max), the upper end excluded; returns min when max <= min.
    int range(int min, int max);
    // Uniform in [0, 1], both ends included.
    float value() { return range(0.0f, 1.0f); }

private:
    uint32_t s_[4];
};

}  // namespace bm
