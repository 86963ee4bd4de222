/*
 * Changes the player's parent when contact with the boat begins and ends.
 */
#include "world/player_on_platform.h"

#include "core/bodies/collision_2d.h"
#include "core/scene/game_object.h"

namespace bm {

void PlayerOnPlatform::onCollisionEnter(const Collision2D& collision) {
    if (collision.gameObject->name == kBoatName) gameObject().setParent(collision.gameObject);
}

// The name is tested here too, so losing touch with something else does not take the player off
// the boat.
void PlayerOnPlatform::onCollisionExit(const Collision2D& collision) {
    if (collision.gameObject->name == kBoatName) gameObject().setParent(nullptr);
}

}  // namespace bm
