#pragma once
// Grass sways when the player passes: trigger "Grass" on `grassAnim` at each
// entry of a "Player"-tagged collider.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;

class GrassInteraction : public Behaviour {
public:
    static void reflect(ClassBuilder<GrassInteraction>& c);

    Ref<Animator> grassAnim;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
