#pragma once
// An object that takes hits from enemy-targeting hit areas and then breaks:
// it is removed, or stays showing `brokenSprite` and ignores further hits;
// either way it leaves its death particles and its loot behind. Each accepted
// hit takes exactly one point of `health`, whatever its power, and opens the
// object's recovery window (the player's is left alone).
//
// Animation parameter of `animator`: trigger "hit".
#include <memory>

#include "core/audio/audio_clip.h"
#include "core/data/type_registry.h"
#include "core/render/sprite.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class Instantiator;
class RecoveryCounter;
class SpriteRenderer;

class Breakable : public Behaviour {
public:
    static void reflect(ClassBuilder<Breakable>& c);

    Ref<Animator> animator;
    std::shared_ptr<const Sprite> brokenSprite;
    Ref<GameObject> deathParticles;  // an inactive child, switched on and detached on breaking
    bool destroyAfterDeath = true;
    int health = 0;  // hits still needed
    Ref<Instantiator> instantiator;  // the loot; may be empty
    std::shared_ptr<const AudioClip> hitSound;  // may be empty
    Ref<RecoveryCounter> recoveryCounter;  // found on the own object at creation
    bool requireDownAttack = false;        // only pounding hits count
    Ref<SpriteRenderer> spriteRenderer;    // found on the own object at creation

    void start() override;

    // `hitPower` is accepted and unused: an accepted hit always takes one point.
    void GetHurt(int hitPower);
    void Die();
};

}  // namespace bm
