#pragma once
// How an image shows a fill amount below 1: "horizontal" keeps the left part,
// "vertical" the bottom part, "radial" a clockwise sector starting at the top.
#include "core/data/field_codec.h"

namespace bm {

enum class FillMethod { Horizontal, Vertical, Radial };

template <>
struct FieldCodec<FillMethod> {
    static constexpr const char* kType = "fill method";
    static FillMethod load(const Json& j, LoadContext& ctx);
    static Json dump(FillMethod m);
};

}  // namespace bm
