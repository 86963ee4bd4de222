#pragma once
// Put on a hit area or projectile: grass it touches (an object tagged "Grass")
// plays `grassSound` and `grassEffect` and is switched off. Other tags are
// ignored.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;
class ParticleSystem;

class DestroyGrass : public Behaviour {
public:
    static void reflect(ClassBuilder<DestroyGrass>& c);

    Ref<AudioSource> grassSound;
    Ref<ParticleSystem> grassEffect;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
