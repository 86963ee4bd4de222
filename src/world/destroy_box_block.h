#pragma once
// Put on a hit area or projectile: a block it touches (an object tagged
// "Block") plays `blockSound` and `destroyEffect` and is switched off. Other
// tags are ignored.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;
class ParticleSystem;

class DestroyBoxBlock : public Behaviour {
public:
    static void reflect(ClassBuilder<DestroyBoxBlock>& c);

    Ref<AudioSource> blockSound;
    Ref<ParticleSystem> destroyEffect;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
