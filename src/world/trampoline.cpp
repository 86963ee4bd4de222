/*
 * Runs two independent checks against the single player: update decides each frame whether to
 * appear, and onTriggerStay decides whether to launch.
 */
#include "world/trampoline.h"

#include <cmath>

#include "core/animation/animator.h"
#include "core/bodies/collider_2d.h"
#include "core/engine/engine.h"
#include "player/new_player.h"
#include "state/game_manager.h"

namespace bm {

void Trampoline::reflect(ClassBuilder<Trampoline>& c) {
    c.field("animator", &Trampoline::animator);
    c.field("appearRange", &Trampoline::appearRange);
    c.field("requiredItem", &Trampoline::requiredItem);
    c.field("playerDifferenceX", &Trampoline::playerDifferenceX);
    c.field("jumpPower", &Trampoline::jumpPower);
    c.operation("Appear", &Trampoline::Appear);
    c.operation("Bounce", &Trampoline::Bounce);
}

void Trampoline::awake() { animator = Ref<Animator>(gameObject().getComponent<Animator>()); }

void Trampoline::update() {
    Ref<NewPlayer> player = NewPlayer::Instance(engine());
    playerDifferenceX = std::fabs(player->transform().position().x - transform().position().x);
    // The comparison is strict: with a range of 1, a distance of 0.4 counts and exactly 1 does
    // not. The item is looked up only when the player is near.
    if (appearRange > playerDifferenceX) Appear(GameManager::Instance(engine())->holds(requiredItem));
    else Appear(false);
}

void Trampoline::onTriggerStay(Collider2D& other) {
    Ref<NewPlayer> player = NewPlayer::Instance(engine());
    // Compares the object itself, not a tag, so other colliders in the area never cause a launch.
    if (&other.gameObject() != &player->gameObject()) return;
    // A player who stands still (0), rises or sinks at −0.3 is left alone; one falling at −2 is
    // launched.
    if (!player->frozen && player->velocity.y < kLaunchFallSpeed) Bounce();
}

void Trampoline::Appear(bool show) { animator->SetBool("appear", show); }

void Trampoline::Bounce() {
    NewPlayer::Instance(engine())->Jump(jumpPower);
    animator->SetTrigger("bounce");
}

}  // namespace bm
