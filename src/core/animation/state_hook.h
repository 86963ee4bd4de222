#pragma once
// A state hook: a small class attached to one state of an animator controller
// that is told when the animator enters the state, at each animator step while
// it stays there, and when it leaves. Hook classes are registered by name with
// their fields in the StateHookRegistry and created from the controller file;
// every animator gets its own copies, so fields such as timers are per object.
//
// Within one animator step the order is: exit of the state left, enter of the
// state entered, then update of the current state (also in the step that entered
// it). Hooks run in the animation stage of the frame; a hook that throws ends that
// call only. A step is skipped entirely while the animator's time stands still
// (time scale 0 for a scaled animator, or animator speed 0).
#include <string_view>

namespace bm {

class Animator;

struct StateInfo {
    std::string_view name;        // the state's name in the controller
    float normalizedTime = 0.0f;  // clip time / clip length since entry; 1 = one full play, grows past 1
    float length = 1.0f;          // seconds of the state's clip (1 for a state without a clip)
    float speed = 1.0f;           // the state's speed multiplier
    bool loop = false;
    // Seconds of this frame on the animator's clock (scaled, or real for an unscaled
    // animator), not multiplied by any speed: what timers counting down should use.
    float deltaTime = 0.0f;

    bool isName(std::string_view n) const { return name == n; }
};

class StateHook {
public:
    StateHook() = default;
    StateHook(const StateHook&) = default;
    StateHook& operator=(const StateHook&) = default;
    virtual ~StateHook() = default;

    virtual void onStateEnter(Animator& /*animator*/, const StateInfo& /*state*/) {}
    virtual void onStateUpdate(Animator& /*animator*/, const StateInfo& /*state*/) {}
    virtual void onStateExit(Animator& /*animator*/, const StateInfo& /*state*/) {}
};

}  // namespace bm
