/*
 * Adds a horizontal chase to the timed state: entry finds the player and draws the duration, then
 * each update counts down and moves the boss.
 */
#include "bosses/jump_behavior.h"

#include <stdexcept>

#include "core/animation/animator.h"
#include "core/engine/engine.h"

namespace bm {

void JumpBehavior::onStateEnter(Animator& animator, const StateInfo& state) {
    GameObject* player = animator.engine().graph().findWithTag("Player");
    if (!player) throw std::runtime_error("JumpBehavior: no scene object tagged \"Player\" to jump after");
    playerPos = Ref<GameObject>(player);
    TimedBehavior::onStateEnter(animator, state);
}

void JumpBehavior::onStateUpdate(Animator& animator, const StateInfo& state) {
    TimedBehavior::onStateUpdate(animator, state);
    Transform& own = animator.transform();
    const Vec2 from = own.position();
    // Taking the boss's own y keeps the move level.
    const Vec2 target{playerPos->transform().position().x, from.y};
    const float step = speed * state.deltaTime;
    const Vec2 delta = target - from;
    const float distance = delta.magnitude();
    // From x 2 toward 10 with a step of 2, delta 8 times 2/8 gives x 4. Within one step it lands
    // on the target, which also avoids dividing by a zero distance.
    own.setPosition(distance <= step ? target : from + delta * (step / distance));
}

}  // namespace bm
