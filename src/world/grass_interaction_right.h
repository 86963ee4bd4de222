#pragma once
// Grass that sways the other way: trigger "GrassRight" on `grassAnim` at each
// entry of a "Player"-tagged collider.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;

class GrassInteractionRight : public Behaviour {
public:
    static void reflect(ClassBuilder<GrassInteractionRight>& c);

    Ref<Animator> grassAnim;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
