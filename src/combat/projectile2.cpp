/*
 * Takes `damage` off the final boss on contact and plays the hurt effects, leaving the shot itself
 * in flight.
 */
#include "combat/projectile2.h"

#include "bosses/final_boss.h"
#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/particles/particle_system.h"
#include "core/scene/game_object.h"

namespace bm {

void Projectile2::reflect(ClassBuilder<Projectile2>& c) {
    c.field("damage", &Projectile2::damage);
    c.field("hurtParticles", &Projectile2::hurtParticles);
    c.field("HurtVoice", &Projectile2::HurtVoice);
}

void Projectile2::onTriggerEnter(Collider2D& other) {
    GameObject& hit = other.gameObject();
    if (hit.tag != "Boss") return;
    // The tag alone is not enough: an object tagged "Boss" without a FinalBoss behaviour takes no
    // damage and triggers no effects.
    FinalBoss* boss = hit.getComponent<FinalBoss>();
    if (!boss) return;
    boss->health -= damage;
    hurtParticles->Play();
    HurtVoice->Play();
}

}  // namespace bm
