#pragma once
// One result of a body sweep.
#include "core/math/vec2.h"
#include "core/physics/handle.h"

namespace bm::physics {

struct CastHit {
    ColliderId collider;
    // Contact point on the hit collider's surface.
    Vec2 point{};
    // Unit normal pointing from the hit surface toward the swept body.
    Vec2 normal{};
    // World units the body travels before touching; 0 when it already touches or overlaps.
    float distance = 0.0f;
    // distance over the sweep's length (0 for a sweep of length 0).
    float fraction = 0.0f;
    // The hit collider is a one-way platform; the caller decides whether it counts.
    bool oneWay = false;
};

}  // namespace bm::physics
