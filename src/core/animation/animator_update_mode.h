#pragma once
// Which clock an animator runs on: the scaled game time (stops at time scale 0)
// or real time, for menus that animate while the game is paused.
// In content: "updateMode": "normal" or "unscaled".
#include "core/data/field_codec.h"

namespace bm {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct FieldCodec<AnimatorUpdateMode> {
    static constexpr const char* kType = "update mode";
    static AnimatorUpdateMode load(const Json& j, LoadContext& ctx) {
        if (j == "normal") return AnimatorUpdateMode::Normal;
        if (j == "unscaled") return AnimatorUpdateMode::UnscaledTime;
        ctx.fail("expected \"normal\" or \"unscaled\", got " + j.dump());
    }
    static Json dump(AnimatorUpdateMode m) { return m == AnimatorUpdateMode::Normal ? "normal" : "unscaled"; }
};

}  // namespace bm
