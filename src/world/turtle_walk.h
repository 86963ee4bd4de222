#pragma once
// A turtle that walks off into the water: bool "TurtleWalk" on `TurtleAnim`
// and `TurtleSplash` on at each entry of a "Player"-tagged collider;
// `TurtleRoar` plays on the first entry only.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class AudioSource;

class TurtleWalk : public Behaviour {
public:
    static void reflect(ClassBuilder<TurtleWalk>& c);

    Ref<Animator> TurtleAnim;
    Ref<AudioSource> TurtleRoar;
    Ref<GameObject> TurtleSplash;

    void onTriggerEnter(Collider2D& other) override;

private:
    bool hasPlayed = false;  // the sound has played in this scene
};

}  // namespace bm
