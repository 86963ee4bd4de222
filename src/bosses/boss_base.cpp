/*
 * Supplies what the derived bosses' update calls rely on: the animator, the closing of the fight
 * and the health display.
 */
#include "bosses/boss_base.h"

#include "core/animation/animator.h"
#include "core/scene/game_object.h"
#include "core/ui/slider.h"

namespace bm {

void BossBase::reflect(ClassBuilder<BossBase>& c) {
    c.field("health", &BossBase::health);
    c.field("BossActivate", &BossBase::BossActivate);
    c.field("BossSlider", &BossBase::BossSlider);
    c.field("BossMelody", &BossBase::BossMelody);
    c.field("BossBlock", &BossBase::BossBlock);
    c.field("healthBar", &BossBase::healthBar);
    c.field("anim", &BossBase::anim);
    c.field("isDead", &BossBase::isDead);
}

// Overwrites `anim`, so a reference loaded into that field earlier does not last.
void BossBase::awake() { anim = Ref<Animator>(gameObject().getComponent<Animator>()); }

// Runs again on each update while health is at 0 or less.
void BossBase::endFight() {
    BossMelody->setActive(false);
    BossActivate->setActive(false);
    BossSlider->setActive(false);
    BossBlock->setActive(false);
}

// Health is passed unclamped: 1 health less a hit of 3 hands the slider -2.0.
void BossBase::showHealth() { healthBar->setValue(static_cast<float>(health)); }

}  // namespace bm
