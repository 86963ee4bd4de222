/*
 * Reads and writes a vector as a JSON array of exactly three float numbers. Both directions keep
 * the order x, y, z, so a dumped vector has the shape that load expects.
 */
#pragma once
// 3D vectors in content: [x, y, z].
#include "core/data/field_codec.h"
#include "core/math/vec3.h"
#include "core/data/json_limits.h"

namespace bm {

template <>
struct FieldCodec<Vec3> {
    static constexpr const char* kType = "3D vector";
    static Vec3 load(const Json& j, LoadContext& ctx) {
        if (j.is_array() && j.size() == 3 && isFloatNumber(j[0]) && isFloatNumber(j[1]) && isFloatNumber(j[2]))
            return {jsonFloat(j[0]), jsonFloat(j[1]), jsonFloat(j[2])};
        ctx.fail("expected [x, y, z], got " + jsonExcerpt(j));
    }
    static Json dump(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
};

}  // namespace bm
