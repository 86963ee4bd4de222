/*
 * Starts the bird's flight animation and sound on the player's entry.
 */
#include "world/bir1_interaction.h"

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/scene/game_object.h"

namespace bm {

void Bir1Interaction::reflect(ClassBuilder<Bir1Interaction>& c) {
    c.field("bird1Anim", &Bir1Interaction::bird1Anim);
    c.field("birdFlySound", &Bir1Interaction::birdFlySound);
}

void Bir1Interaction::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    bird1Anim->SetBool("flyBird", true);
    // Guards the sound alone: a second entry sets flyBird again but finds hasPlayed true and skips
    // Play.
    if (!hasPlayed) {
        birdFlySound->Play();
        hasPlayed = true;
    }
}

}  // namespace bm
