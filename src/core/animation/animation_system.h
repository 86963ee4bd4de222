#pragma once
// Steps every animator in the animation stage of the frame (after the routines,
// before the late ticks), in the order the animators first became active. An
// animator runs on the frame's scaled time, or on real time when its update mode
// is "unscaled". Owns the registry of state hook classes. Adds an "animators"
// section to the headless dump.
#include <nlohmann/json.hpp>
#include <vector>

#include "core/animation/state_hook_registry.h"
#include "core/engine/engine_system.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class Engine;

class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}

    StateHookRegistry& hooks() { return hooks_; }
    const StateHookRegistry& hooks() const { return hooks_; }

    // Called by an animator when its object first becomes active.
    void add(Animator& animator);

    void animate(float seconds) override;
    // "animators": [{"path", "controller", "state", "normalizedTime", "parameters": {name: value}}]
    void dump(nlohmann::json& root) const override;

private:
    Engine& engine_;
    StateHookRegistry hooks_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace bm
