#pragma once
// Which clock an animator runs on: the scaled game time (stops at time scale 0)
// or real time, for menus that animate while the game is paused.
// In content: "updateMode": "normal" or "unscaled".
#include "core/data/field_codec.h"

namespace bm {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr const char* kType = "update mode";
    static constexpr std::array<std::pair<AnimatorUpdateMode, const char*>, 2> kNames{{
        {AnimatorUpdateMode::Normal, "normal"},
        {AnimatorUpdateMode::UnscaledTime, "unscaled"},
    }};
};

}  // namespace bm
