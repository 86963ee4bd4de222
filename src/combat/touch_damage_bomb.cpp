/*
 * Starts the player's death on contact without looking at health, then plays the hurt sound; other
 * tags are ignored.
 */
#include "combat/touch_damage_bomb.h"

#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"

namespace bm {

void TouchDamageBomb::reflect(ClassBuilder<TouchDamageBomb>& c) { c.base<PlayerHazard>(); }

void TouchDamageBomb::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    startPlayerDeath();
    HurtVoice->Play();
}

}  // namespace bm
