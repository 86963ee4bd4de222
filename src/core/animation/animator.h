#pragma once
// Plays an animator controller on its object. Keeps the parameter values, the
// current state and this object's copies of the state hooks; the AnimationSystem
// steps it in the animation stage of every frame.
//
// One step of `seconds` on the animator's clock (× `speed`):
//  1. enter the state asked for by Play, or the default state on the first step;
//     otherwise take the first transition whose exit time and conditions hold
//     (any-state transitions first, then the current state's, in file order),
//     resetting the triggers it tested;
//  2. state hooks: exit of the state left, enter of the state entered, update of the current state;
//  3. the state's clip time advances by seconds × speed × state speed;
//  4. property tracks are written; events whose key times were passed call their operation.
// At most one state change per step. A step with no time (time scale 0 for a
// scaled animator, or `speed` 0) does nothing at all: the animator is frozen.
//
// Reading or writing a parameter that the controller lacks (or of another type)
// logs one warning per name and does nothing. Switching the object or component
// off resets the parameters to their defaults and restarts from the default state
// when it is next on.
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/animation/animator_controller.h"
#include "core/animation/animator_update_mode.h"
#include "core/animation/clip_binding.h"
#include "core/animation/state_hook.h"
#include "core/data/type_registry.h"
#include "core/scene/component.h"

namespace bm {

class Animator : public Component {
public:
    float speed = 1.0f;  // playback speed; below 0 counts as 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    static void reflect(ClassBuilder<Animator>& c);

    std::shared_ptr<const AnimatorController> controller() const { return controller_; }
    // Starts over with the controller's defaults, from its default state at the next step.
    void setController(std::shared_ptr<const AnimatorController> controller);

    void SetBool(std::string_view name, bool value);
    void SetInt(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    // Stays set until a transition that tests it fires.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // One-argument setters for buttons and animation events.
    void SetBoolTrue(const std::string& name) { SetBool(name, true); }
    void SetBoolFalse(const std::string& name) { SetBool(name, false); }
    // Unknown names give false / 0.
    bool GetBool(std::string_view name) const;
    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetTrigger(std::string_view name) const;  // set and not yet consumed
    bool hasParameter(std::string_view name) const;

    // Enters `stateName` from its start at the next step (again, if it is the current state).
    void Play(const std::string& stateName);

    // The current state; before the first step, the state the first step enters. Empty without a controller.
    const std::string& currentStateName() const;
    bool isInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Clip time since the state was entered / clip length: 1 after one play, growing past 1.
    float normalizedTime() const;

    // State, normalised time and parameter values, for the headless dump.
    nlohmann::json dumpState() const;

    // Called by the AnimationSystem with the frame's seconds on this animator's clock.
    void step(float frameSeconds);

    void awake() override;
    void onDisable() override;

private:
    enum class Phase { Enter, Update, Exit };
    struct Value {
        bool flag = false;  // bools and triggers
        int integer = 0;
        float number = 0.0f;
    };
    struct HookInstance {
        std::unique_ptr<StateHook> hook;
        std::string labels[3];  // error-log names of its enter, update and exit calls
    };
    using HookLists = std::vector<std::vector<HookInstance>>;  // per state

    // The parameter's index, or -1 after a warning (unknown, or not of `type`).
    int parameter(std::string_view name, ParameterType type, const char* use) const;
    // Logs `message` unless a warning with the same `key` was logged by this animator.
    void warnOnce(std::string key, std::string message) const;
    void resetParameters();
    void restart();
    bool holds(const TransitionCondition& c) const;
    const AnimatorTransition* chooseTransition() const;
    StateInfo info(float frameSeconds) const;
    // False when the step must end (switched off, destroyed or given another controller).
    bool enter(int state, float frameSeconds, uint64_t generation);
    bool runHooks(Phase phase, const StateInfo& info, uint64_t generation);
    // Stops early when an event switches the animator off or restarts it.
    void fireEvents(const AnimationClip& clip, double from, double to, bool includeFrom, uint64_t generation);
    bool running(uint64_t generation) const;
    bool hasOperation(std::string_view operation) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    HookLists hooks_;
    std::vector<HookLists> retired_;  // hooks replaced during a step, kept alive until it ends
    ClipBinding binding_;
    int state_ = -1;               // -1: not started (the next step enters the default state)
    int requested_ = -1;           // from Play, entered at the next step
    double stateTime_ = 0.0;       // clip seconds since the state was entered
    bool freshlyEntered_ = false;  // the next advance also passes key time 0
    bool stepping_ = false;
    uint64_t generation_ = 0;  // bumped by every restart, so a step can tell it was cut short
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace bm
