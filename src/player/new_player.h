#pragma once
// The one player character of a level and the controller of its kinematic
// body. Each frame it reads the input, sets the run speed, starts jumps, turns
// to face the way it runs, opens the pause menu and feeds the animation
// controller; it holds the player's shared state (coins, health, ammunition,
// `frozen`, `dead`, `pounding`, `shooting`) that monsters, hazards, triggers
// and the HUD read and change through Instance().
//
// Also here: health, hits, the freeze frame and the death sequence; the punch,
// the pound, the flamethrower and the fire spell; the jump pad and the
// fly-ability panel.
//
// Animation parameters of `animator`: bools "grounded", "hasChair", "pounded",
// "shooting", "dead"; floats "velocityX", "velocityY"; ints "moveDirection",
// "attackDirectionY"; triggers "attack", "hurt", "flash". On `spongeAnim`: bool "sponge".
// Store keys: "NumberOfCoins" (read at creation), "IsFlyOn" (read at creation, set by CloseFlyUi).
#include <memory>
#include <string>
#include <vector>

#include "core/audio/audio_clip.h"
#include "core/data/object_template.h"
#include "core/data/type_registry.h"
#include "core/math/vec2.h"
#include "core/routine/routine.h"
#include "core/scene/ref.h"
#include "player/physics_object.h"

namespace bm {

class Animator;
class AnimatorFunctions;
class AudioSource;
class CameraEffects;
class Engine;
class ParticleSystem;
class RecoveryCounter;
class SpriteRenderer;

class NewPlayer : public PhysicsObject {
public:
    static void reflect(ClassBuilder<NewPlayer>& c);

    // The player of the running scene: the stored one until it is destroyed, otherwise
    // the first active NewPlayer, which is then stored. Empty when there is none.
    static Ref<NewPlayer> Instance(Engine& engine);

    // The fly ability has been gained (mirrors the store key "IsFlyOn"); outlives scenes.
    static bool isFlyOn;

    Ref<AudioSource> audioSource;  // steps, landings and the jump puff
    Ref<Animator> animator;
    Ref<AnimatorFunctions> animatorFunctions;  // fetched at creation
    Ref<CameraEffects> cameraEffects;          // set by the camera rig's CameraEffects at its creation
    Ref<ParticleSystem> deathParticles;
    Ref<AudioSource> flameSoundSource;  // the flamethrower's loop
    // Every sprite renderer on the player and its active descendants, collected at creation.
    std::vector<Ref<SpriteRenderer>> graphicSprites;
    Ref<ParticleSystem> jumpParticles;
    Ref<ParticleSystem> umbrellaParticles;
    Ref<GameObject> pauseMenu;
    Ref<RecoveryCounter> recoveryCounter;  // fetched at creation
    Ref<Animator> spongeAnim;              // the jump pad's
    bool facingRight = true;
    std::vector<std::string> cheatItems;  // inventory names granted at creation, each once
    bool dead = false;
    bool frozen = false;
    float fallForgivenessCounter = 0.0f;  // seconds airborne without a jump
    // Seconds after walking off an edge during which the player may still jump.
    float fallForgiveness = 0.2f;
    std::string groundType = "grass";  // only "Grass" swaps in grassSound
    // y: speed of the hurt bounce; half of it is the hop of a pound from rest or a fall.
    Vec2 hurtLaunchPower{};
    float maxSpeed = 7.0f;    // world units per second
    float jumpPower = 17.0f;  // take-off speed of a plain jump, world units per second
    bool jumping = false;     // set by Jump, cleared only by LandEffect
    bool pounding = false;
    bool shooting = false;  // the flamethrower is on
    float ammo = 0.0f;      // flamethrower fuel, spent at 20 per second while on
    int coins = 0;
    int health = 0;
    int maxHealth = 0;
    int maxAmmo = 0;
    std::shared_ptr<const AudioClip> deathSound;
    std::shared_ptr<const AudioClip> equipSound;
    std::shared_ptr<const AudioClip> grassSound;
    std::shared_ptr<const AudioClip> hurtSound;
    std::vector<std::shared_ptr<const AudioClip>> hurtSounds;  // the voices take turns
    std::shared_ptr<const AudioClip> holsterSound;
    std::shared_ptr<const AudioClip> jumpSound;
    std::shared_ptr<const AudioClip> landSound;
    std::shared_ptr<const AudioClip> poundSound;
    std::shared_ptr<const AudioClip> punchSound;
    std::vector<std::shared_ptr<const AudioClip>> poundActivationSounds;  // one at random per pound
    std::shared_ptr<const AudioClip> stepSound;
    std::shared_ptr<const AudioClip> spongeJump;
    std::shared_ptr<const AudioClip> UIclose;
    std::shared_ptr<const AudioClip> UIopen;
    int whichHurtSound = 0;  // the next entry of hurtSounds
    Ref<GameObject> FlyUI;
    Ref<GameObject> FlyButton;
    Ref<GameObject> FlyTrigger;
    Ref<GameObject> Leve2Jonny1;  // the level-2 character before the fly ability
    Ref<GameObject> Leve2Jonny2;  // and after
    // Spells per 1.2 seconds: the pause between two spells is 1.2 / attackRate seconds.
    float attackRate = 2.0f;
    float nextAttackTime = 0.0f;  // simulated seconds
    Ref<GameObject> firePoint;
    std::shared_ptr<const ObjectTemplate> bulletTemplate;
    Ref<AudioSource> FireSpell;
    // The hit area of the player's attacks, for the scene's own use; no operation reads it.
    Ref<GameObject> attackHit;

    // Engine hooks: creation, the frame step, the fly trigger and the jump pad.
    void start() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;
    void onCollisionEnter(const Collision2D& collision) override;

    // Controls.
    void Jump(float jumpMultiplier);
    void flip();
    void Freeze(bool freeze);
    void Hide(bool hide);
    void SetGroundType();
    void SetUpCheatItems();
    void CloseFlyUi();

    // Sounds and puffs; PlayStepSound and LandEffect are also animation events.
    void PlayStepSound();
    void PlayJumpSound();
    void JumpEffect();
    void LandEffect();

    // Health. hurtDirection is accepted and unused: the hurt bounce is straight up.
    void GetHurt(int hurtDirection, int hitPower);
    // Time scale 0.1 for `length` simulated seconds, then 1; run by the caller on any behaviour.
    Routine FreezeFrameEffect(float length);
    // The death sequence; run on the player or on a hazard. Each start runs every step again.
    Routine Die();
    // Revives in place, frozen, with full health.
    void ResetLevel();

    // Attacks.
    void PunchEffect();
    void ActivatePound();
    void PoundEffect();
    void FlashEffect();
    void Shoot(bool equip);
    void SubtractAmmo();

    // `Shake` on the camera rig's CameraEffects. A level without one shakes nothing: the
    // fault is logged once and the caller's hit, pound or punch goes on.
    void shakeCamera(float shake, float length);

private:
    static Ref<NewPlayer> instance;

    static void showIfSet(const Ref<GameObject>& object, bool on);

    void HurtEffect();
    void castSpell();
    // The game manager's shared source, on which most one-shot sounds play.
    AudioSource& sharedSource() const;
    Routine releaseSponge();

    bool reportedNoCamera_ = false;
};

}  // namespace bm
