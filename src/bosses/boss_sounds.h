#pragma once
// Sound relay of the first boss: its animation clips call these at their key
// frames. Each plays its source from the start.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;

class BossSounds : public Behaviour {
public:
    static void reflect(ClassBuilder<BossSounds>& c);

    Ref<AudioSource> DeadSound;
    Ref<AudioSource> JumpSound;

    void deadSound();
    void jumpSound();
};

}  // namespace bm
