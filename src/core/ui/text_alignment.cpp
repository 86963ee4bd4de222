/*
 * Converts a text alignment to and from its JSON name, with one table serving both directions.
 */
#include "core/ui/text_alignment.h"

#include <array>
#include <utility>

namespace bm {

namespace {

// A new alignment needs a row here, and its name in the error text of load(), which is written out
// separately.
constexpr std::array<std::pair<TextAlignment, const char*>, 9> kNames{{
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

}  // namespace

TextAlignment FieldCodec<TextAlignment>::load(const Json& j, LoadContext& ctx) {
    if (j.is_string())
        for (auto& [value, name] : kNames)
            if (j.get<std::string>() == name) return value;
    // Reached by unknown names, including a different letter case, and by values that are not
    // strings. No return follows, so fail must not come back.
    ctx.fail(
        "expected one of upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, "
        "lowerLeft, lowerCenter, lowerRight; got " +
        j.dump());
}

Json FieldCodec<TextAlignment>::dump(TextAlignment a) {
    for (auto& [value, name] : kNames)
        if (value == a) return name;
    // A value outside the table becomes null, which load() rejects.
    return nullptr;
}

}  // namespace bm
