#include "core/random/random.h"

namespace bm {

namespace {
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t splitmix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::setSeed(uint64_t seed) {
    uint64_t a = splitmix(seed), b = splitmix(seed);
    s_[0] = static_cast<uint32_t>(a);
    s_[1] = static_cast<uint32_t>(a >> 32);
    s_[2] = static_cast<uint32_t>(b);
    s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::next() {
    uint32_t result = rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

float Random::range(float min, float max) {
    // 24 bits divided by 2^24 - 1 reaches both 0 and 1 exactly.
    float u = static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1);
    if (u >= 1.0f) return max;
    float v = min + (max - min) * u;
    // Rounding of (max - min) may overshoot by an ulp; the ends stay the limits.
    float lo = min < max ? min : max, hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Lemire's multiply-shift without the rejection step: bias below 2^-32 per draw.
    uint64_t pick = (static_cast<uint64_t>(next()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(pick));
}

}  // namespace bm
