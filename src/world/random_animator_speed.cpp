/*
 * Draws the speed once per object from the engine's generator, so adding or removing such an
 * object shifts the random numbers that later users get.
 */
#include "world/random_animator_speed.h"

#include "core/animation/animator.h"
#include "core/engine/engine.h"

namespace bm {

void RandomAnimatorSpeed::reflect(ClassBuilder<RandomAnimatorSpeed>& c) {
    c.field("animator", &RandomAnimatorSpeed::animator);
    c.field("low", &RandomAnimatorSpeed::low);
    c.field("high", &RandomAnimatorSpeed::high);
}

void RandomAnimatorSpeed::awake() {
    animator = Ref<Animator>(gameObject().getComponent<Animator>());
    animator->speed = engine().random().range(low, high);
}

}  // namespace bm
