#pragma once
// One result of a ray cast.
#include "core/math/vec2.h"
#include "core/physics/handle.h"

namespace bm::physics {

struct RayHit {
    ColliderId collider;
    Vec2 point{};
    // Unit surface normal at the hit, pointing back toward the ray's origin side.
    Vec2 normal{};
    // World units from the origin; fraction is distance over the cast's length.
    float distance = 0.0f;
    float fraction = 0.0f;
    bool oneWay = false;
};

}  // namespace bm::physics
