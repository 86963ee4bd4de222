#pragma once
// An intro text: each entry of a collider tagged "Player" fires the trigger
// "textIntro2" on `anim`. (The class name is the one scenes use.)
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;

class ActrivateIntroText : public Behaviour {
public:
    static void reflect(ClassBuilder<ActrivateIntroText>& c);

    Ref<Animator> anim;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
