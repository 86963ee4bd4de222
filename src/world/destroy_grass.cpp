/*
 * Plays a sound and particles for touched grass, then deactivates it.
 */
#include "world/destroy_grass.h"

#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/particles/particle_system.h"
#include "core/scene/game_object.h"

namespace bm {

void DestroyGrass::reflect(ClassBuilder<DestroyGrass>& c) {
    c.field("grassSound", &DestroyGrass::grassSound);
    c.field("grassEffect", &DestroyGrass::grassEffect);
}

void DestroyGrass::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Grass") return;
    grassSound->Play();
    grassEffect->Play();
    // Only the touched object goes inactive, so this component can go on to handle further grass.
    other.gameObject().setActive(false);
}

}  // namespace bm
