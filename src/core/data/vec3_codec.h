#pragma once
// 3D vectors in content: [x, y, z].
#include "core/data/field_codec.h"
#include "core/math/vec3.h"

namespace bm {

template <>
struct FieldCodec<Vec3> {
    static constexpr const char* kType = "3D vector";
    static Vec3 load(const Json& j, LoadContext& ctx) {
        if (j.is_array() && j.size() == 3 && j[0].is_number() && j[1].is_number() && j[2].is_number())
            return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
        ctx.fail("expected [x, y, z], got " + j.dump());
    }
    static Json dump(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};

}  // namespace bm
