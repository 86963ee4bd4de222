#pragma once
// The health and damage of every monster, next to its movement behaviour
// (Walker or Flyer), a RecoveryCounter, a sound source and an animator. Hit
// areas call GetHurt, which also knocks the monster back through its movement
// behaviour's fields, bounces a pounding player, shakes the camera and starts
// a short freeze frame; bombs' fuses and flyers' life spans call Die. A monster
// at 0 health dies in its next frame tick, leaving its death particles and its
// loot behind.
//
// Animation parameter of `animator`: trigger "hurt".
#include <memory>

#include "core/audio/audio_clip.h"
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class AnimatorFunctions;
class AudioSource;
class Instantiator;
class ParticleSystem;
class RecoveryCounter;

class EnemyBase : public Behaviour {
public:
    static void reflect(ClassBuilder<EnemyBase>& c);

    // Seconds of simulated time that a hit's freeze frame lasts.
    static constexpr float kFreezeFrameLength = 0.007f;

    Ref<AudioSource> audioSource;  // found on the own object at creation
    Ref<Animator> animator;
    Ref<AnimatorFunctions> animatorFunctions;  // found on the own object at creation
    Ref<Instantiator> instantiator;            // the loot; may be empty
    Ref<RecoveryCounter> recoveryCounter;      // found on the own object at creation
    Ref<GameObject> deathParticles;            // an inactive child, left behind on death
    int health = 3;
    std::shared_ptr<const AudioClip> hitSound;
    bool isBomb = false;  // a Flyer that steers itself at the player
    bool requirePoundAttack = false;
    Ref<ParticleSystem> hurtParticles;

    void start() override;
    void update() override;

    // One hit pushing towards `launchDirection` (+1 right, -1 left).
    void GetHurt(int launchDirection, int hitPower);
    // Kills the monster at once.
    void Die();
};

}  // namespace bm
