#pragma once
// Sound relay of the final boss: its animation clips call these at their key
// frames. Each plays its source from the start; BeamySound plays `Beam`.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;

class BossSounds2 : public Behaviour {
public:
    static void reflect(ClassBuilder<BossSounds2>& c);

    Ref<AudioSource> Bomb;
    Ref<AudioSource> Slash;
    Ref<AudioSource> Impact;
    Ref<AudioSource> Fall;
    Ref<AudioSource> Energy;
    Ref<AudioSource> Beam;
    Ref<AudioSource> Death;

    void BombSound();
    void SlashSound();
    void ImpactSound();
    void FallSound();
    void EnergySound();
    void BeamySound();
    void DeathSound();
};

}  // namespace bm
