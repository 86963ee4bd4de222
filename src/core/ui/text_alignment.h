#pragma once
// Where a text label places its text inside its rect. Content names the value
// in lower camel case: "upperLeft", "middleCenter", "lowerRight", ...
#include "core/data/field_codec.h"

namespace bm {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct FieldCodec<TextAlignment> {
    static constexpr const char* kType = "text alignment";
    static TextAlignment load(const Json& j, LoadContext& ctx);
    static Json dump(TextAlignment a);
};

}  // namespace bm
