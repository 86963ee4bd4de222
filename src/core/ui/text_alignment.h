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
struct EnumNames<TextAlignment> {
    static constexpr const char* kType = "text alignment";
    static constexpr std::array<std::pair<TextAlignment, const char*>, 9> kNames{{
        {TextAlignment::UpperLeft, "upperLeft"},
        {TextAlignment::UpperCenter, "upperCenter"},
        {TextAlignment::UpperRight, "upperRight"},
        {TextAlignment::MiddleLeft, "middleLeft"},
        {TextAlignment::MiddleCenter, "middleCenter"},
        {TextAlignment::MiddleRight, "middleRight"},
        {TextAlignment::LowerLeft, "lowerLeft"},
        {TextAlignment::LowerCenter, "lowerCenter"},
        {TextAlignment::LowerRight, "lowerRight"},
    }};
};

}  // namespace bm
