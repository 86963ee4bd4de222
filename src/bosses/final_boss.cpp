/*
 * Drives the final boss from its health on each update, with the death steps nested inside the
 * stage-two steps. The bar is refreshed last, whatever the stage.
 */
#include "bosses/final_boss.h"

#include "core/animation/animator.h"
#include "core/scene/game_object.h"

namespace bm {

void FinalBoss::reflect(ClassBuilder<FinalBoss>& c) {
    // Takes over the shared fields, health and `anim` among them.
    c.base<BossBase>();
    c.field("FirstFloor", &FinalBoss::FirstFloor);
    c.field("Ambazhur", &FinalBoss::Ambazhur);
    c.field("AfterDeathSound", &FinalBoss::AfterDeathSound);
    c.field("LineLaser1", &FinalBoss::LineLaser1);
    c.field("LineLaser2", &FinalBoss::LineLaser2);
    c.field("LineLaser3", &FinalBoss::LineLaser3);
    c.field("LineLaser4", &FinalBoss::LineLaser4);
}

void FinalBoss::update() {
    // At 25 the floor goes but the fight continues; a hit from 26 straight to 0 runs both parts in
    // one update.
    if (health <= kStageTwoHealth) {
        anim->SetTrigger("stageTwo");
        FirstFloor->setActive(false);
        if (health <= 0) {
            anim->SetTrigger("death");
            endFight();
            Ambazhur->setActive(false);
            AfterDeathSound->setActive(true);
            for (const Ref<GameObject>* laser : {&LineLaser1, &LineLaser2, &LineLaser3, &LineLaser4})
                (*laser)->setActive(false);
        }
    }
    showHealth();
}

}  // namespace bm
