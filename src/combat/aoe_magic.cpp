/*
 * Polls the key on each update and gates casting by game time. A cast sets the animation trigger,
 * creates the bullet and then plays the sound.
 */
#include "combat/aoe_magic.h"

#include <stdexcept>

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/engine/engine.h"

namespace bm {

void AOEMagic::reflect(ClassBuilder<AOEMagic>& c) {
    c.field("firePoint", &AOEMagic::firePoint);
    c.field("bulletTemplate", &AOEMagic::bulletTemplate);
    c.field("animator", &AOEMagic::animator);
    c.field("FireSpell", &AOEMagic::FireSpell);
    c.field("attackrate", &AOEMagic::attackrate);
    c.field("nextAttackTime", &AOEMagic::nextAttackTime);
}

void AOEMagic::update() {
    const float now = engine().clock().time();
    // A press during the cooldown is lost, not queued, because the key reads as down only in the
    // frame it is pressed.
    if (now >= nextAttackTime && engine().input().getKeyDown("Delete")) {
        cast();
        // With `attackrate` 2, a cast at 3.0 allows the next from 3.5.
        nextAttackTime = now + 1.0f / attackrate;
    }
}

void AOEMagic::cast() {
    animator->SetTrigger("attack");
    if (!bulletTemplate) throw std::runtime_error("AOEMagic.bulletTemplate is not set: no spell to cast");
    engine().instantiate(*bulletTemplate, firePoint->transform());
    FireSpell->Play();
}

}  // namespace bm
