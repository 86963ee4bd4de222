/*
 * Passes the entry into the death state on to the boss component.
 */
#include "bosses/death_behavior.h"

#include "bosses/boss.h"
#include "core/animation/animator.h"
#include "core/scene/game_object.h"

namespace bm {

void DeathBehavior::onStateEnter(Animator& animator, const StateInfo& /*state*/) {
    // A FinalBoss is not a Boss, so it is not matched here.
    boss = Ref<Boss>(animator.gameObject().getComponent<Boss>());
    if (boss) boss->isDead = true;
}

}  // namespace bm
