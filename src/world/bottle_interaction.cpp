/*
 * Answers each player entry with an animation trigger and a sound, keeping no state between
 * entries.
 */
#include "world/bottle_interaction.h"

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/scene/game_object.h"

namespace bm {

void BottleInteraction::reflect(ClassBuilder<BottleInteraction>& c) {
    c.field("bottleAnim", &BottleInteraction::bottleAnim);
    c.field("bottleSound", &BottleInteraction::bottleSound);
}

void BottleInteraction::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    bottleAnim->SetTrigger("jiggle");
    // No flag guards this, so re-entry calls Play again.
    bottleSound->Play();
}

}  // namespace bm
