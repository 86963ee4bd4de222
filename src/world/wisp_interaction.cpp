/*
 * Keeps no memory of earlier entries, so each new pass by the player repeats both the jump and the
 * sound, unlike the sheep and the turtle, which sound only once.
 */
#include "world/wisp_interaction.h"

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/scene/game_object.h"

namespace bm {

void WispInteraction::reflect(ClassBuilder<WispInteraction>& c) {
    c.field("wispAnim", &WispInteraction::wispAnim);
    c.field("wispSound", &WispInteraction::wispSound);
}

void WispInteraction::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    wispAnim->SetTrigger("WispJump");
    wispSound->Play();
}

}  // namespace bm
