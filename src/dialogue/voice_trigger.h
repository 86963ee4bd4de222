#pragma once
// A narration or voice line played the first time a collider tagged "Player"
// enters the area; reloading the scene arms it again.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;

class VoiceTrigger : public Behaviour {
public:
    static void reflect(ClassBuilder<VoiceTrigger>& c);

    Ref<AudioSource> soundToPlay;
    bool hasPlayed = false;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
