/*
 * Computes the shake offset for a phase and converts the channel's settings to and from JSON.
 * offsetAt() keeps no state: the caller advances the phase, and equal phases and settings give
 * equal offsets. load() starts from the defaults and overwrites the keys it finds, while dump()
 * writes all four under the same names.
 */
#include "core/camera/noise_channel.h"
#include "core/data/json_limits.h"

#include <algorithm>
#include <cmath>

namespace bm {

namespace {

// Three sines of unrelated frequencies: smooth, never quite repeating, within -1..1.
float wobble(double phase, double shift) {
    constexpr double kTwoPi = 6.283185307179586;
    double p = phase + shift;
    double v =
        std::sin(kTwoPi * p) + 0.6 * std::sin(kTwoPi * (2.31 * p + 0.17)) + 0.3 * std::sin(kTwoPi * (4.73 * p + 0.61));
    // 1.9 is the sum of the three weights, 1 + 0.6 + 0.3, which bounds the result.
    return static_cast<float>(v / 1.9);
}

}  // namespace

Vec2 NoiseChannel::offsetAt(double phase) const {
    // A gain of 0.25 with amplitude 0.1 and amplitude gain 1 gives size 0.025; gains beyond 1 in
    // either direction do not enlarge it.
    float fade = std::min(std::fabs(frequencyGain), 1.0f);
    float size = amplitude * amplitudeGain * fade;
    if (size == 0.0f) return {};
    // The shift makes y differ from x, so the shake does not just run along a diagonal.
    return Vec2{wobble(phase, 0.0), wobble(phase, 0.37)} * size;
}

NoiseChannel FieldCodec<NoiseChannel>::load(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("expected {\"amplitudeGain\": ..., \"frequencyGain\": ...}, got " + jsonExcerpt(j));
    NoiseChannel n;
    for (auto& [key, value] : j.items()) {
        float* slot = key == "amplitudeGain"   ? &n.amplitudeGain
                      : key == "frequencyGain" ? &n.frequencyGain
                      : key == "amplitude"     ? &n.amplitude
                      : key == "frequency"     ? &n.frequency
                                               : nullptr;
        if (!slot) ctx.fail("unknown key '" + key + "' in a noise channel");
        if (!value.is_number()) ctx.fail("'" + key + "' must be a number, got " + jsonExcerpt(value));
        *slot = jsonFloat(value);
    }
    return n;
}

Json FieldCodec<NoiseChannel>::dump(const NoiseChannel& n) {
    return {{"amplitudeGain", n.amplitudeGain},
            {"frequencyGain", n.frequencyGain},
            {"amplitude", n.amplitude},
            {"frequency", n.frequency}};
}

}  // namespace bm
