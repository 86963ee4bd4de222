/*
 * Starts the player's death routine when the collider that enters belongs to the player's own
 * object; other objects are ignored.
 */
#include "player/kill_plane.h"

#include "core/bodies/collider_2d.h"
#include "core/engine/engine.h"
#include "player/new_player.h"

namespace bm {

void KillPlane::reflect(ClassBuilder<KillPlane>&) {}

void KillPlane::onTriggerEnter(Collider2D& other) {
    Ref<NewPlayer> player = NewPlayer::Instance(engine());
    if (!player || &other.gameObject() != &player->gameObject() || player->dead) return;
    // Set here because `Die` leaves health as it is.
    player->health = 0;
    player->startRoutine(player->Die());
}

}  // namespace bm
