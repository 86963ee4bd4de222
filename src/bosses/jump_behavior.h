#pragma once
// State hook of the first boss's jump: timed like the idle state (then
// "idle"), and each frame in the state it slides the boss toward the player's
// x at `speed`, never in y. Entering the state needs a scene object tagged
// "Player"; without one the scene data is faulty and the entry fails.
#include "bosses/timed_behavior.h"
#include "core/scene/ref.h"

namespace bm {

class GameObject;

class JumpBehavior : public TimedBehavior {
public:
    JumpBehavior() : TimedBehavior("idle") {}
    static void reflect(StateHookBuilder<JumpBehavior>& c) {
        reflectTimer(c);
        c.field("speed", &JumpBehavior::speed);
    }

    Ref<GameObject> playerPos;  // the player's object, found on entry
    float speed = 0.0f;         // world units per second, authored per state

    void onStateEnter(Animator& animator, const StateInfo& state) override;
    void onStateUpdate(Animator& animator, const StateInfo& state) override;
};

}  // namespace bm
