/*
 * Answers a collider entering the trigger area: one tagged "Player" gets all eight referenced
 * objects switched on within a single call.
 */
#include "bosses/activate_boss1.h"

#include "core/bodies/collider_2d.h"
#include "core/scene/game_object.h"

namespace bm {

void ActivateBoss1::reflect(ClassBuilder<ActivateBoss1>& c) {
    c.field("BossBlock", &ActivateBoss1::BossBlock);
    c.field("BossSlider", &ActivateBoss1::BossSlider);
    c.field("Boss", &ActivateBoss1::Boss);
    c.field("BossMelody", &ActivateBoss1::BossMelody);
    c.field("LineLaser1", &ActivateBoss1::LineLaser1);
    c.field("LineLaser2", &ActivateBoss1::LineLaser2);
    c.field("LineLaser3", &ActivateBoss1::LineLaser3);
    c.field("LineLaser4", &ActivateBoss1::LineLaser4);
}

void ActivateBoss1::onTriggerEnter(Collider2D& other) {
    // Shots, monsters and other untagged bodies crossing the area must not start the fight.
    if (other.gameObject().tag != "Player") return;
    // The list holds pointers, so no Ref is copied; its order is the activation order.
    for (const Ref<GameObject>* object :
         {&BossMelody, &BossBlock, &BossSlider, &Boss, &LineLaser1, &LineLaser2, &LineLaser3, &LineLaser4})
        (*object)->setActive(true);
}

}  // namespace bm
