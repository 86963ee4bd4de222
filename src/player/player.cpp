/*
 * Turns the horizontal axis into a velocity of fixed size in the frame tick and requests the
 * matching move in the physics tick. moveVelocity is the only link between the two, so a physics
 * step reuses the last frame's choice.
 */
#include "player/player.h"

#include <cmath>

#include "core/animation/animator.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/engine/engine.h"

namespace bm {

void Player::reflect(ClassBuilder<Player>& c) {
    c.field("speed", &Player::speed);
    c.field("anim", &Player::anim);
    c.field("rb", &Player::rb);
    c.field("moveVelocity", &Player::moveVelocity);
}

void Player::start() {
    anim = Ref<Animator>(gameObject().getComponent<Animator>());
    rb = Ref<Rigidbody2D>(gameObject().getComponent<Rigidbody2D>());
}

void Player::update() {
    Vec2 input{engine().input().deviceAxis("Horizontal"), 0.0f};
    // Only the direction counts: the input is scaled to `speed` whatever its size.
    moveVelocity = std::fabs(input.x) > 0.00001f ? input.normalized() * speed : Vec2{};
    // 1e-10 is 0.00001 squared, so the animation switches at practically the same input size as
    // the movement.
    anim->SetBool("isRunning", input.sqrMagnitude() >= 1e-10f);
}

void Player::fixedUpdate() { rb->movePosition(rb->position() + moveVelocity * engine().clock().deltaTime()); }

}  // namespace bm
