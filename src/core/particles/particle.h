#pragma once
// One live particle of a particle effect, in world units and seconds. The
// renderer draws each as a square of `size` in `color`; `age` / `lifetime`
// tells how far through its life it is, for fading.
#include "core/math/vec2.h"

namespace bm {

struct Particle {
    Vec2 position;
    Vec2 velocity;  // world units per second
    Color color;
    float size = 0.0f;
    float age = 0.0f;
    float lifetime = 0.0f;
    // Where it was at the end of the game frame before (where it was made, if made since),
    // so the picture can show it between two frames.
    Vec2 previous;
};

}  // namespace bm
