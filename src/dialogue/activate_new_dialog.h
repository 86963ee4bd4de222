#pragma once
// A story screen: entering the area (a collider tagged "Player") shows
// `dialogueScreen` and plays its opening sound from the start, on every entry.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;

class ActivateNewDialog : public Behaviour {
public:
    static void reflect(ClassBuilder<ActivateNewDialog>& c);

    Ref<GameObject> dialogueScreen;
    Ref<AudioSource> dialogueOpenSound;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
