/*
 * Builds, inverts and blends 2D affine maps, working on the two axis columns and the translation
 * separately.
 */
#include "core/math/affine2.h"

#include <cmath>
#include <numbers>

namespace bm {

Affine2 Affine2::inverse() const {
    float det = determinant();
    // A flattened map cannot be undone; the result sends every point to -translation instead of
    // dividing by almost zero.
    if (std::fabs(det) < 1e-12f) return {{0, 0}, {0, 0}, -translation};
    float inv = 1.0f / det;
    Affine2 r;
    r.xAxis = Vec2{yAxis.y, -xAxis.y} * inv;
    r.yAxis = Vec2{-yAxis.x, xAxis.x} * inv;
    // Needs both inverse axes set first. With scale 2 and translation (4, 0), the axes become 0.5
    // long and the translation (-2, 0).
    r.translation = -r.applyLinear(translation);
    return r;
}

namespace {

Vec2 axisBetween(Vec2 from, Vec2 to, float t) {
    const float lengthFrom = from.magnitude(), lengthTo = to.magnitude();
    if (lengthFrom <= 0.0f || lengthTo <= 0.0f) return from + (to - from) * t;
    // atan2 gives the signed angle within half a turn. From (1, 0) to (0, 3) at t = 0.5 the turn
    // is 45 degrees and the length 2.
    const float turn = std::atan2(from.cross(to), from.dot(to)) * t;
    const float c = std::cos(turn), s = std::sin(turn);
    const Vec2 direction = from / lengthFrom;
    return Vec2{direction.x * c - direction.y * s, direction.x * s + direction.y * c} *
           (lengthFrom + (lengthTo - lengthFrom) * t);
}

}  // namespace

Affine2 Affine2::between(const Affine2& from, const Affine2& to, float t) {
    Affine2 out = to;
    out.translation = from.translation + (to.translation - from.translation) * t;
    const bool sameLinear = from.xAxis == to.xAxis && from.yAxis == to.yAxis;
    // Determinants of opposite sign mean that just one map mirrors.
    if (sameLinear || (from.determinant() < 0.0f) != (to.determinant() < 0.0f)) return out;
    out.xAxis = axisBetween(from.xAxis, to.xAxis, t);
    out.yAxis = axisBetween(from.yAxis, to.yAxis, t);
    return out;
}

Affine2 Affine2::fromParts(Vec2 position, float rotationY, float rotationZ, Vec2 scale) {
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(rotationZ * kRad), s = std::sin(rotationZ * kRad);
    // A turn about y seen from the camera squeezes x by its cosine: a half turn mirrors.
    float cy = std::cos(rotationY * kRad);
    // Snapping makes a quarter turn exactly flat, so its determinant is exactly 0.
    if (std::fabs(cy) < 1e-6f) cy = 0.0f;
    if (std::fabs(std::fabs(cy) - 1.0f) < 1e-6f) cy = cy > 0 ? 1.0f : -1.0f;
    Affine2 a;
    a.xAxis = Vec2{c * cy, s} * scale.x;
    a.yAxis = Vec2{-s * cy, c} * scale.y;
    a.translation = position;
    return a;
}

}  // namespace bm
