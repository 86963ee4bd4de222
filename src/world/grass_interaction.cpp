/*
 * Passes only the player's trigger entries on to the animator; `grassAnim` is not fetched here and
 * must be set before the first one.
 */
#include "world/grass_interaction.h"

#include "core/animation/animator.h"
#include "core/bodies/collider_2d.h"
#include "core/scene/game_object.h"

namespace bm {

void GrassInteraction::reflect(ClassBuilder<GrassInteraction>& c) {
    c.field("grassAnim", &GrassInteraction::grassAnim);
}

void GrassInteraction::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag == "Player") grassAnim->SetTrigger("Grass");
}

}  // namespace bm
