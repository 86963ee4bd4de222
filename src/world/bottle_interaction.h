#pragma once
// A bottle that jiggles: trigger "jiggle" on `bottleAnim` and `bottleSound` at
// every entry of a "Player"-tagged collider.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class AudioSource;

class BottleInteraction : public Behaviour {
public:
    static void reflect(ClassBuilder<BottleInteraction>& c);

    Ref<Animator> bottleAnim;
    Ref<AudioSource> bottleSound;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
