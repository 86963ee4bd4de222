#pragma once
// How an image shows a fill amount below 1: "horizontal" keeps the left part,
// "vertical" the bottom part, "radial" a clockwise sector starting at the top.
#include "core/data/field_codec.h"

namespace bm {

enum class FillMethod { Horizontal, Vertical, Radial };

template <>
struct EnumNames<FillMethod> {
    static constexpr const char* kType = "fill method";
    static constexpr std::array<std::pair<FillMethod, const char*>, 3> kNames{{
        {FillMethod::Horizontal, "horizontal"},
        {FillMethod::Vertical, "vertical"},
        {FillMethod::Radial, "radial"},
    }};
};

}  // namespace bm
