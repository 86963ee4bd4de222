/*
 * Turns an accepted hit into one lost point of health and, once none is left, into the break.
 * GetHurt filters the hit, plays its effects and calls Die itself, so the object breaks within the
 * hit that finishes it. Die is also registered as an operation and does not look at `health`.
 */
#include "combat/breakable.h"

#include "combat/enemy_base.h"
#include "combat/instantiator.h"
#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/engine/engine.h"
#include "core/render/sprite_renderer.h"
#include "player/new_player.h"
#include "player/recovery_counter.h"
#include "state/game_manager.h"

namespace bm {

void Breakable::reflect(ClassBuilder<Breakable>& c) {
    c.field("animator", &Breakable::animator);
    c.field("brokenSprite", &Breakable::brokenSprite);
    c.field("deathParticles", &Breakable::deathParticles);
    c.field("destroyAfterDeath", &Breakable::destroyAfterDeath);
    c.field("health", &Breakable::health);
    c.field("instantiator", &Breakable::instantiator);
    c.field("hitSound", &Breakable::hitSound);
    c.field("recoveryCounter", &Breakable::recoveryCounter);
    c.field("requireDownAttack", &Breakable::requireDownAttack);
    c.field("spriteRenderer", &Breakable::spriteRenderer);
    c.operation("GetHurt", &Breakable::GetHurt);
    c.operation("Die", &Breakable::Die);
}

void Breakable::start() {
    recoveryCounter = Ref<RecoveryCounter>(gameObject().getComponent<RecoveryCounter>());
    spriteRenderer = Ref<SpriteRenderer>(gameObject().getComponent<SpriteRenderer>());
}

void Breakable::GetHurt(int /*hitPower*/) {
    NewPlayer& player = *NewPlayer::Instance(engine());
    // Refused hits leave here before any effect, so they make no sound and do not restart the
    // recovery window. The health test keeps a broken object that stays in the scene from dropping
    // its loot twice.
    if (health <= 0 || recoveryCounter->recovering || (requireDownAttack && !player.pounding)) return;
    if (player.pounding) player.PoundEffect();
    if (hitSound) GameManager::Instance(engine())->audioSource->PlayOneShot(hitSound);
    recoveryCounter->counter = 0.0f;
    startRoutine(player.FreezeFrameEffect(EnemyBase::kFreezeFrameLength));
    // With health 3, the third accepted hit brings it to 0 and breaks the object in this same
    // call.
    health -= 1;
    animator->SetTrigger("hit");
    if (health <= 0) Die();
}

void Breakable::Die() {
    // The freeze frame of the last hit would stop with this object; time goes on normally.
    engine().clock().setTimeScale(1.0f);
    // Missing particles must not cost the object its loot.
    if (deathParticles) {
        // Detached because the particles are a child and would otherwise go with the object
        // destroyed below.
        deathParticles->setActive(true);
        deathParticles->setParent(nullptr);
    }
    if (instantiator) instantiator->InstantiateObjects();
    if (destroyAfterDeath)
        engine().destroy(gameObject());
    else
        spriteRenderer->sprite = brokenSprite;
}

}  // namespace bm
