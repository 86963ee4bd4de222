#pragma once
// A door to another place of the same scene: while a "Player"-tagged collider
// is in the door's trigger area the prompt `uiImage` shows, and the talk key
// (E) puts `playerGO` at `posToGo` at once and plays the screen fader (trigger
// "Fader" on the animator of the object tagged "Fader"). The move takes the
// player out of the area, whose exit then hides the prompt; a second use needs
// a new entry.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;

class DoorScript : public Behaviour {
public:
    static void reflect(ClassBuilder<DoorScript>& c);

    static constexpr const char* kFaderTag = "Fader";

    bool PlayerDetected = false;
    Ref<GameObject> posToGo;
    Ref<GameObject> playerGO;
    Ref<GameObject> uiImage;
    Ref<Animator> anim;  // the screen fader's, found at creation

    void awake() override;
    void update() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;
};

}  // namespace bm
