/*
 * Draws a duration on entry and spends it frame by frame, then requests the next move.
 */
#include "bosses/timed_behavior.h"

#include "core/animation/animator.h"
#include "core/engine/engine.h"

namespace bm {

void TimedBehavior::onStateEnter(Animator& animator, const StateInfo& /*state*/) {
    timer = animator.engine().random().range(minTime, maxTime);
}

void TimedBehavior::onStateUpdate(Animator& animator, const StateInfo& state) {
    // Tested before subtracting, so the trigger comes an update after the timer reaches zero.
    if (timer <= 0.0f)
        animator.SetTrigger(nextTrigger_);
    else
        timer -= state.deltaTime;
}

}  // namespace bm
