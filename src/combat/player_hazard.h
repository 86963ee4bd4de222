#pragma once
// What the hazards that hurt the player directly share: the player and its
// animator, looked up when created, and the voice played on a hurt. They
// change the player's health themselves, ignoring its recovery window, and
// start its death routine themselves.
//
// The death routine runs on the player, not on the hazard: a hazard removed
// mid-sequence (a moving trap, a bomb) would otherwise leave the player dead,
// frozen and uncovered with time at 0.6.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class AudioSource;
class NewPlayer;

class PlayerHazard : public Behaviour {
public:
    static void reflect(ClassBuilder<PlayerHazard>& c);

    Ref<bm::NewPlayer> NewPlayer;  // looked up when created
    Ref<AudioSource> HurtVoice;
    Ref<Animator> anim;  // of the object tagged "Player", looked up when created

    void start() override;

protected:
    void startPlayerDeath();
    // The "hurt" trigger, the shake and the voice of a hurt.
    void hurtFeedback();
};

}  // namespace bm
