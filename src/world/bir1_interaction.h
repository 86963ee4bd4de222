#pragma once
// A bird that flies off when the player comes: bool "flyBird" on `bird1Anim`
// at each entry of a "Player"-tagged collider (never set back); `birdFlySound`
// plays on the first entry only.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class AudioSource;

class Bir1Interaction : public Behaviour {
public:
    static void reflect(ClassBuilder<Bir1Interaction>& c);

    Ref<Animator> bird1Anim;
    Ref<AudioSource> birdFlySound;

    void onTriggerEnter(Collider2D& other) override;

private:
    bool hasPlayed = false;  // the sound has played in this scene
};

}  // namespace bm
