/*
 * Turns the current health into animation triggers, the end of the fight and the bar's reading.
 */
#include "bosses/boss.h"

#include "core/animation/animator.h"

namespace bm {

void Boss::reflect(ClassBuilder<Boss>& c) { c.base<BossBase>(); }

void Boss::update() {
    // At 15 only the first trigger is set; at -2 both are.
    if (health <= kStageTwoHealth) {
        anim->SetTrigger("stageTwo");
        if (health <= 0) {
            anim->SetTrigger("death");
            endFight();
        }
    }
    showHealth();
}

}  // namespace bm
