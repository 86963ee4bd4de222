/*
 * Starts the walk, the splash and the roar from one trigger entry, and ignores whatever is not
 * tagged as the player.
 */
#include "world/turtle_walk.h"

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/scene/game_object.h"

namespace bm {

void TurtleWalk::reflect(ClassBuilder<TurtleWalk>& c) {
    c.field("TurtleAnim", &TurtleWalk::TurtleAnim);
    c.field("TurtleRoar", &TurtleWalk::TurtleRoar);
    c.field("TurtleSplash", &TurtleWalk::TurtleSplash);
}

void TurtleWalk::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    TurtleAnim->SetBool("TurtleWalk", true);
    TurtleSplash->setActive(true);
    // Guards the roar alone: the two calls above set the same state again on a later entry, while
    // Play would sound again.
    if (!hasPlayed) {
        TurtleRoar->Play();
        hasPlayed = true;
    }
}

}  // namespace bm
