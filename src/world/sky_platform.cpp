/*
 * Passes the player's entry on to the animator; later entries set the same bool to true again, so
 * no first-entry flag is needed.
 */
#include "world/sky_platform.h"

#include "core/animation/animator.h"
#include "core/bodies/collider_2d.h"
#include "core/scene/game_object.h"

namespace bm {

void SkyPlatform::reflect(ClassBuilder<SkyPlatform>& c) { c.field("SkyPlatformAnim", &SkyPlatform::SkyPlatformAnim); }

void SkyPlatform::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag == "Player") SkyPlatformAnim->SetBool("PlatformMoving", true);
}

}  // namespace bm
