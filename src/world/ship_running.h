#pragma once
// A sheep that runs away: bool "shipRunning" on `sheepAnim` at each entry of a
// "Player"-tagged collider (never set back); `sheepRunSound` plays on the
// first entry only.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class AudioSource;

class ShipRunning : public Behaviour {
public:
    static void reflect(ClassBuilder<ShipRunning>& c);

    Ref<Animator> sheepAnim;
    Ref<AudioSource> sheepRunSound;

    void onTriggerEnter(Collider2D& other) override;

private:
    bool hasPlayed = false;  // the sound has played in this scene
};

}  // namespace bm
