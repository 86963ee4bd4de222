#pragma once
// A second, much simpler player body: it walks left and right at a constant
// `speed` on the raw device axis "Horizontal" (any input, even half pressed,
// gives full speed) and tells its animation controller whether it runs (bool
// "isRunning"). The frame tick chooses the velocity; the physics tick asks the
// engine to move the body there, colliding on the way.
#include "core/data/type_registry.h"
#include "core/math/vec2.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class Rigidbody2D;

class Player : public Behaviour {
public:
    static void reflect(ClassBuilder<Player>& c);

    float speed = 0.0f;   // world units per second
    Ref<Animator> anim;   // the own one, fetched at creation
    Ref<Rigidbody2D> rb;  // the own one, fetched at creation
    Vec2 moveVelocity{};  // world units per second, chosen in the last frame

    void start() override;
    void update() override;
    void fixedUpdate() override;
};

}  // namespace bm
