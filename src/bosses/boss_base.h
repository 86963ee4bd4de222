#pragma once
// What both bosses share: the health that shots wear down, the health bar, the
// fight's objects that go away at the boss's death, and the animation
// controller that the boss's frame tick drives with "stageTwo" and "death".
// `Boss` and `FinalBoss` derive from it with their own thresholds; neither is
// the other, so a shot that looks for one never finds the other.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class Slider;

class BossBase : public Behaviour {
public:
    static void reflect(ClassBuilder<BossBase>& c);

    int health = 0;  // authored start value; lowered by the projectiles, never raised
    Ref<GameObject> BossActivate;  // the fight's activation object
    Ref<GameObject> BossSlider;    // the health bar's on-screen object
    Ref<GameObject> BossMelody;    // the boss music
    Ref<GameObject> BossBlock;     // what closes the arena during the fight
    Ref<Slider> healthBar;
    Ref<Animator> anim;  // the boss's own, fetched at creation
    bool isDead = false;  // set by the death state's hook; nothing reads it

    void awake() override;

protected:
    // Music, activation object, health bar and blocking object off, in that order.
    void endFight();
    void showHealth();
};

}  // namespace bm
