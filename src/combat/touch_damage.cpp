/*
 * Takes one health from the player on entry, or starts the death when none is left.
 */
#include "combat/touch_damage.h"

#include "core/bodies/collider_2d.h"
#include "core/particles/particle_system.h"
#include "player/new_player.h"

namespace bm {

void TouchDamage::reflect(ClassBuilder<TouchDamage>& c) {
    c.base<PlayerHazard>();
    c.field("hurtParticles", &TouchDamage::hurtParticles);
}

void TouchDamage::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    // Returning here keeps health from dropping below 0 and skips the hurt feedback and particles.
    if (NewPlayer->health <= 0) {
        startPlayerDeath();
        return;
    }
    NewPlayer->health -= 1;
    hurtFeedback();
    hurtParticles->Play();
}

}  // namespace bm
