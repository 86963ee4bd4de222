#pragma once
// A lift called with the talk key (E) from its switch. Called at the bottom it
// rides to `upperpos`, called at the top it rides to `downpos`; a call on the
// way plays the sound and the "spin" trigger but keeps the direction. The lamp
// `elevator` is green at either end and red in between. The prompt `uiImage`
// shows while a "Player"-tagged collider is in the lift's trigger area.
//
// It moves in the frame tick by setting its position; the player standing on
// it is carried by its own body (PhysicsObject).
#include "core/data/type_registry.h"
#include "core/math/vec2.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class AudioSource;
class SpriteRenderer;

class Elevator : public Behaviour {
public:
    static void reflect(ClassBuilder<Elevator>& c);

    // A call needs the player nearer than this to the switch, world units (x-y plane).
    static constexpr float kCallDistance = 2.0f;
    static constexpr Color kAtEndColour{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Color kMovingColour{1.0f, 0.0f, 0.0f, 1.0f};

    Ref<GameObject> player;
    Ref<GameObject> elevatorswitch;
    Ref<GameObject> upperpos;
    Ref<GameObject> downpos;
    Ref<SpriteRenderer> elevator;  // the lamp
    float speed = 0.0f;            // world units per second
    // True: called at the bottom, riding to upperpos; false: riding to downpos.
    bool iselevatordown = false;
    Ref<AudioSource> ElevatorSound;
    Ref<Animator> elevAnim;  // trigger "spin" on each call
    Ref<GameObject> uiImage;

    void update() override;
    void onTriggerEnter(Collider2D& other) override;
    void onTriggerExit(Collider2D& other) override;
};

}  // namespace bm
