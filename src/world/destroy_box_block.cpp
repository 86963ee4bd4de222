/*
 * Plays a sound and particles for a touched block, then deactivates it.
 */
#include "world/destroy_box_block.h"

#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/particles/particle_system.h"
#include "core/scene/game_object.h"

namespace bm {

void DestroyBoxBlock::reflect(ClassBuilder<DestroyBoxBlock>& c) {
    c.field("blockSound", &DestroyBoxBlock::blockSound);
    c.field("destroyEffect", &DestroyBoxBlock::destroyEffect);
}

void DestroyBoxBlock::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Block") return;
    blockSound->Play();
    destroyEffect->Play();
    // Only the touched block goes inactive; sound and effect come from this component's own
    // references.
    other.gameObject().setActive(false);
}

}  // namespace bm
