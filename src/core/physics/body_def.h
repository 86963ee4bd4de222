#pragma once
// The authored settings of a rigid body. Units: world units, seconds, mass units.
#include <cstdint>

#include "core/math/vec2.h"

namespace bm::physics {

enum class BodyType : uint8_t {
    Static,     // never moves by itself; its colliders behave like colliders without a body
    Kinematic,  // moved only by code (position, velocity or movePosition); nothing pushes it
    Dynamic,    // integrated by the world: gravity, forces, drag, collisions
};

struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Vec2 position{};
    // World units per second.
    Vec2 velocity{};
    // Multiplier on the world's gravity.
    float gravityScale = 1.0f;
    // Divides forces; values at or below 0 count as a tiny positive mass.
    float mass = 1.0f;
    // Per second: each step scales the velocity by 1 / (1 + linearDrag * dt).
    float linearDrag = 0.0f;
    // 0 keeps nothing of the normal speed at an impact, 1 keeps all of it.
    float bounciness = 0.0f;
    // Coulomb coefficient against the surfaces the body slides on.
    float friction = 0.4f;
};

}  // namespace bm::physics
