#pragma once
// A target hit by an arrow (an object tagged "Arrows"): `Coins` shows,
// `ArrowSound` plays and `Arrow` is switched off.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;

class ArrowScript : public Behaviour {
public:
    static void reflect(ClassBuilder<ArrowScript>& c);

    Ref<GameObject> Arrow;
    Ref<GameObject> Coins;
    Ref<AudioSource> ArrowSound;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
