#pragma once
// 2D affine map: world = linear * local + translation. The linear part carries
// rotation about z, scale and the mirroring of a half turn about y.
#include "core/math/vec2.h"

namespace bm {

struct Affine2 {
    // Columns of the linear part: where the local x and y axes land.
    Vec2 xAxis{1.0f, 0.0f};
    Vec2 yAxis{0.0f, 1.0f};
    Vec2 translation{};

    Vec2 applyLinear(Vec2 v) const { return xAxis * v.x + yAxis * v.y; }
    Vec2 apply(Vec2 v) const { return applyLinear(v) + translation; }
    float determinant() const { return xAxis.cross(yAxis); }
    Affine2 operator*(const Affine2& inner) const {
        return {applyLinear(inner.xAxis), applyLinear(inner.yAxis), apply(inner.translation)};
    }
    Affine2 inverse() const;
    // Rotation about y (degrees, projected onto the xy plane), then about z, then scale.
    static Affine2 fromParts(Vec2 position, float rotationY, float rotationZ, Vec2 scale);
    // The map `t` (0..1) of the way from `from` to `to`: the translation moves in a straight
    // line, each axis turns the short way round and stretches evenly, so a turning or growing
    // object keeps its shape on the way. When one of the two mirrors and the other does not,
    // the linear part is `to`'s at once: a mirroring is a flip, not a squeeze through nothing.
    static Affine2 between(const Affine2& from, const Affine2& to, float t);
};

}  // namespace bm
