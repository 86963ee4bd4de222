#pragma once
// A collector that pops every object tagged "Bubbles" entering its trigger,
// with a sound and a puff; nothing is counted.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;
class Collider2D;
class ParticleSystem;

class BubbleCollect : public Behaviour {
public:
    static void reflect(ClassBuilder<BubbleCollect>& c);

    Ref<AudioSource> BubbleSound;
    Ref<ParticleSystem> PickupEffect;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
