#pragma once
// One hit of a ray cast or a body sweep, in scene terms.
#include "core/math/vec2.h"

namespace bm {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    // Unit normal of the surface that was hit, pointing back toward the caster.
    Vec2 normal{};
    // World units travelled before contact (0 when already touching).
    float distance = 0.0f;
    float fraction = 0.0f;
    // The collider is a one-way platform.
    bool oneWay = false;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace bm
