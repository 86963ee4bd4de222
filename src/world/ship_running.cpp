/*
 * Reacts to the player's entries only, repeating the animator bool but not the sound.
 */
#include "world/ship_running.h"

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/scene/game_object.h"

namespace bm {

void ShipRunning::reflect(ClassBuilder<ShipRunning>& c) {
    c.field("sheepAnim", &ShipRunning::sheepAnim);
    c.field("sheepRunSound", &ShipRunning::sheepRunSound);
}

void ShipRunning::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    sheepAnim->SetBool("shipRunning", true);
    // The flag is set together with the first Play, so walking out and in again does not restart
    // the sound.
    if (!hasPlayed) {
        sheepRunSound->Play();
        hasPlayed = true;
    }
}

}  // namespace bm
