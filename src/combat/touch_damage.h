#pragma once
// A hazard that takes one heart whenever the player enters it, with no
// recovery window between entries. The touch that takes the last heart leaves
// the player alive at 0; the next one starts the death routine.
#include "combat/player_hazard.h"

namespace bm {

class Collider2D;
class ParticleSystem;

class TouchDamage : public PlayerHazard {
public:
    static void reflect(ClassBuilder<TouchDamage>& c);

    Ref<ParticleSystem> hurtParticles;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
