/*
 * Provides the player lookups and the hurt effects for derived hazards; one that overrides start
 * has to call this start too, since both helpers use what it finds.
 */
#include "combat/player_hazard.h"

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/engine/engine.h"
#include "player/new_player.h"

namespace bm {

void PlayerHazard::reflect(ClassBuilder<PlayerHazard>& c) {
    c.field("NewPlayer", &PlayerHazard::NewPlayer);
    c.field("HurtVoice", &PlayerHazard::HurtVoice);
    c.field("anim", &PlayerHazard::anim);
}

void PlayerHazard::start() {
    // The `bm::` is needed because the field of the same name hides the class here.
    NewPlayer = bm::NewPlayer::Instance(engine());
    GameObject* tagged = engine().graph().findWithTag("Player");
    anim = Ref<Animator>(tagged ? tagged->getComponent<Animator>() : nullptr);
}

void PlayerHazard::startPlayerDeath() { NewPlayer->startRoutine(NewPlayer->Die()); }

void PlayerHazard::hurtFeedback() {
    anim->SetTrigger("hurt");
    NewPlayer->shakeCamera(100.0f, 1.0f);
    HurtVoice->Play();
}

}  // namespace bm
