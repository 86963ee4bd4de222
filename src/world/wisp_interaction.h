#pragma once
// A wisp that jumps: trigger "WispJump" on `wispAnim` and `wispSound` at every
// entry of a "Player"-tagged collider.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class AudioSource;

class WispInteraction : public Behaviour {
public:
    static void reflect(ClassBuilder<WispInteraction>& c);

    Ref<Animator> wispAnim;
    Ref<AudioSource> wispSound;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
