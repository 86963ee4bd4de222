/*
 * Sends the final boss from its intro straight into a jump.
 */
#include "bosses/intro_behavior2.h"

#include "core/animation/animator.h"
#include "core/engine/engine.h"

namespace bm {

void introBehavior2::onStateEnter(Animator& animator, const StateInfo& /*state*/) {
    // Dropping this draw would change later ones, such as the jump timer's.
    rand = animator.engine().random().range(0, 2);
    animator.SetTrigger("jump");
}

}  // namespace bm
