#pragma once
// A collector of the second coin tally: every object tagged "Coins" entering
// its trigger raises ERCoins by one, stores it under "ErCoins" and is switched
// off (not destroyed).
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;
class Collider2D;
class ParticleSystem;

class CoinCollect : public Behaviour {
public:
    static void reflect(ClassBuilder<CoinCollect>& c);

    Ref<AudioSource> CoinSound;
    Ref<ParticleSystem> PickupEffect;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
