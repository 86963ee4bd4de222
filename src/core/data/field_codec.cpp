/*
 * Turns a JSON list of numbers or a hex string into a Color, or fails the load.
 */
#include "core/data/field_codec.h"
#include "core/data/json_limits.h"

namespace bm {

Color FieldCodec<Color>::load(const Json& j, LoadContext& ctx) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        Color c;
        float* ch[] = {&c.r, &c.g, &c.b, &c.a};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!isFloatNumber(j[i])) ctx.fail("colour channels must be numbers 0..1");
            *ch[i] = jsonFloat(j[i]);
        }
        return c;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
            // For "#ff8000", byte(3) reads "80" as 128, giving 128/255, about 0.502; the missing
            // alpha becomes 1.
            auto byte = [&](size_t at) {
                return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
            };
            // std::stoi throws when it finds no hex digit; swallowing that leads to the shared
            // error below.
            try {
                return Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            } catch (...) {
            }
        }
    }
    ctx.fail("expected [r, g, b(, a)] or \"#rrggbb(aa)\", got " + jsonExcerpt(j));
}

}  // namespace bm
