#pragma once
// The trigger area that starts a boss fight: the player walking in switches on
// the music, the blocking object, the health bar, the boss and the four line
// lasers, in that order. Nothing is switched off; walking in again repeats it.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class ActivateBoss1 : public Behaviour {
public:
    static void reflect(ClassBuilder<ActivateBoss1>& c);

    Ref<GameObject> BossBlock;
    Ref<GameObject> BossSlider;
    Ref<GameObject> Boss;
    Ref<GameObject> BossMelody;
    Ref<GameObject> LineLaser1;
    Ref<GameObject> LineLaser2;
    Ref<GameObject> LineLaser3;
    Ref<GameObject> LineLaser4;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
