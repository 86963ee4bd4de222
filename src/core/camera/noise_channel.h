#pragma once
// The shake of a follow rig: a smooth, deterministic wobble added to the
// camera position. Its phase runs at `frequency` × `frequencyGain` cycles per
// second of scaled time; its size is `amplitude` × `amplitudeGain` world
// units. A frequency gain below 1 also shrinks the wobble in proportion, so
// a shake whose gain dies down to 0 brings the camera back to rest on its
// follow position instead of leaving it frozen off centre. Either gain at 0:
// no shake.
//
// Content: "noise": {"amplitudeGain": 1, "frequencyGain": 0, "amplitude": 0.1, "frequency": 1}
// (every key optional).
#include "core/data/field_codec.h"

namespace bm {

struct NoiseChannel {
    float amplitudeGain = 1.0f;
    float frequencyGain = 0.0f;
    float amplitude = 0.1f;  // world units at gain 1
    float frequency = 1.0f;  // cycles per second at gain 1

    // The wobble at a phase (in cycles), at the current gains.
    Vec2 offsetAt(double phase) const;
};

template <>
struct FieldCodec<NoiseChannel> {
    static constexpr const char* kType = "noise channel";
    static NoiseChannel load(const Json& j, LoadContext& ctx);
    static Json dump(const NoiseChannel& n);
};

}  // namespace bm
