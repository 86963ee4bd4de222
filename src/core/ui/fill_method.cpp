/*
 * Converts a fill method to and from its lowercase JSON name; other names and non-strings fail the
 * load.
 */
#include "core/ui/fill_method.h"

namespace bm {

FillMethod FieldCodec<FillMethod>::load(const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        if (name == "horizontal") return FillMethod::Horizontal;
        if (name == "vertical") return FillMethod::Vertical;
        if (name == "radial") return FillMethod::Radial;
    }
    ctx.fail("expected \"horizontal\", \"vertical\" or \"radial\", got " + j.dump());
}

Json FieldCodec<FillMethod>::dump(FillMethod m) {
    switch (m) {
        case FillMethod::Horizontal:
            return "horizontal";
        case FillMethod::Vertical:
            return "vertical";
        case FillMethod::Radial:
            return "radial";
    }
    // Reached only by a value outside the three cases; the null it dumps would be refused by
    // load().
    return nullptr;
}

}  // namespace bm
