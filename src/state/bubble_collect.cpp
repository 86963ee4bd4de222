/*
 * Filters trigger entries by tag and plays both effects before removing the bubble, so an unset
 * sound or effect reference throws and leaves the bubble in the scene.
 */
#include "state/bubble_collect.h"

#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/engine/engine.h"
#include "core/particles/particle_system.h"

namespace bm {

void BubbleCollect::reflect(ClassBuilder<BubbleCollect>& c) {
    c.field("BubbleSound", &BubbleCollect::BubbleSound);
    c.field("PickupEffect", &BubbleCollect::PickupEffect);
}

void BubbleCollect::onTriggerEnter(Collider2D& other) {
    GameObject& bubble = other.gameObject();
    if (bubble.tag != "Bubbles") return;
    BubbleSound->Play();
    PickupEffect->Play();
    engine().destroy(bubble);
}

}  // namespace bm
