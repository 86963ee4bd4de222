#include "combat/enemy_base.h"

#include "combat/flyer.h"
#include "combat/instantiator.h"
#include "combat/walker.h"
#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/engine/engine.h"
#include "core/particles/particle_system.h"
#include "player/animator_functions.h"
#include "player/new_player.h"
#include "player/recovery_counter.h"

namespace bm {

namespace {
// A flyer's knock-back, world units per second: away from the hit and up.
constexpr float kFlyerKnockX = 5.0f;
constexpr float kFlyerKnockY = 4.0f;
}  // namespace

void EnemyBase::reflect(ClassBuilder<EnemyBase>& c) {
    c.field("audioSource", &EnemyBase::audioSource);
    c.field("animator", &EnemyBase::animator);
    c.field("animatorFunctions", &EnemyBase::animatorFunctions);
    c.field("instantiator", &EnemyBase::instantiator);
    c.field("recoveryCounter", &EnemyBase::recoveryCounter);
    c.field("deathParticles", &EnemyBase::deathParticles);
    c.field("health", &EnemyBase::health);
    c.field("hitSound", &EnemyBase::hitSound);
    c.field("isBomb", &EnemyBase::isBomb);
    c.field("requirePoundAttack", &EnemyBase::requirePoundAttack);
    c.field("hurtParticles", &EnemyBase::hurtParticles);
    c.operation("Die", &EnemyBase::Die);
}

void EnemyBase::start() {
    recoveryCounter = Ref<RecoveryCounter>(gameObject().getComponent<RecoveryCounter>());
    audioSource = Ref<AudioSource>(gameObject().getComponent<AudioSource>());
    animatorFunctions = Ref<AnimatorFunctions>(gameObject().getComponent<AnimatorFunctions>());
}

void EnemyBase::update() {
    if (health <= 0) Die();
}

void EnemyBase::GetHurt(int launchDirection, int hitPower) {
    Walker* walker = gameObject().getComponent<Walker>();
    Flyer* flyer = gameObject().getComponent<Flyer>();
    NewPlayer& player = *NewPlayer::Instance(engine());
    if (!walker && !flyer) return;
    if (recoveryCounter->recovering) return;
    if (requirePoundAttack && !player.pounding) return;

    player.shakeCamera(100.0f, 1.0f);
    health -= hitPower;
    animator->SetTrigger("hurt");
    audioSource->setPitch(1.0f);
    audioSource->PlayOneShot(hitSound);
    // Both sides get a window: the player cannot be hurt back by this monster at once.
    recoveryCounter->counter = 0.0f;
    player.recoveryCounter->counter = 0.0f;
    if (hurtParticles) hurtParticles->Play();
    if (player.pounding) player.PoundEffect();

    const float d = static_cast<float>(launchDirection);
    if (walker) {
        const float power = walker->hurtLaunchPower;
        walker->directionSmooth = d;
        walker->velocity.y = power;
        walker->launch = power * d / 5.0f;
        walker->direction = d;
    }
    if (flyer) {
        flyer->speed = Vec2{d * kFlyerKnockX, kFlyerKnockY};
        flyer->speedEased = flyer->speed;
    }
    startRoutine(player.FreezeFrameEffect(kFreezeFrameLength));
}

void EnemyBase::Die() {
    // A second call in the same frame (a fuse touching the player and layer 8 at once, a
    // life span running out as a hit kills) would leave a second set of loot.
    if (gameObject().destroyRequested()) return;
    NewPlayer& player = *NewPlayer::Instance(engine());
    if (player.pounding) player.PoundEffect();
    player.shakeCamera(200.0f, 1.0f);
    health = 0;
    // Missing particles must not cost the monster its loot.
    if (deathParticles) {
        deathParticles->setActive(true);
        deathParticles->setParent(gameObject().parent());
    }
    if (instantiator) instantiator->InstantiateObjects();
    // The freeze frame of a hit stops with this behaviour; time goes on at normal speed.
    engine().clock().setTimeScale(1.0f);
    engine().destroy(gameObject());
}

}  // namespace bm
