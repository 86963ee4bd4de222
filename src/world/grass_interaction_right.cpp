/*
 * Works like GrassInteraction but with its own trigger name, so one animator can tell the two sway
 * directions apart; `grassAnim` must be set beforehand.
 */
#include "world/grass_interaction_right.h"

#include "core/animation/animator.h"
#include "core/bodies/collider_2d.h"
#include "core/scene/game_object.h"

namespace bm {

void GrassInteractionRight::reflect(ClassBuilder<GrassInteractionRight>& c) {
    c.field("grassAnim", &GrassInteractionRight::grassAnim);
}

void GrassInteractionRight::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag == "Player") grassAnim->SetTrigger("GrassRight");
}

}  // namespace bm
