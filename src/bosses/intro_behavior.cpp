/*
 * Picks the boss's opening move at random.
 */
#include "bosses/intro_behavior.h"

#include "core/animation/animator.h"
#include "core/engine/engine.h"

namespace bm {

void introBehavior::onStateEnter(Animator& animator, const StateInfo& /*state*/) {
    // The upper bound is left out: 0 or 1, never 2.
    rand = animator.engine().random().range(0, 2);
    animator.SetTrigger(rand == 0 ? "idle" : "jump");
}

}  // namespace bm
