#pragma once
// An animation-event relay for one sound: JumpSound plays `jumpSound` from its start.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;

class ERSounds : public Behaviour {
public:
    static void reflect(ClassBuilder<ERSounds>& c);

    Ref<AudioSource> jumpSound;

    void JumpSound();
};

}  // namespace bm
