#pragma once
// An animator controller: named parameters with defaults, states (each with a
// clip, a speed and state hooks) and the transitions between them. It is shared
// content; each Animator keeps its own parameter values, state and hook copies.
// Files: content/controllers/<name>.json (format in docs/content-format.md).
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/animation/animation_clip.h"
#include "core/animation/state_hook_registry.h"
#include "core/data/load_context.h"

namespace bm {

class AssetLibrary;
class TypeRegistry;

enum class ParameterType { Bool, Int, Float, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    bool defaultBool = false;  // bools; triggers always start unset
    int defaultInt = 0;
    float defaultFloat = 0.0f;
};

enum class ConditionMode { True, False, Greater, Less, Equals, NotEquals, TriggerSet };

struct TransitionCondition {
    int parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::True;
    double threshold = 0.0;  // compared with int and float parameters
};

struct AnimatorTransition {
    int to = 0;                                   // index of the target state
    std::vector<TransitionCondition> conditions;  // all must hold
    // Normalised time of the source state from which the transition may fire
    // (1 = the clip has played once, 2 = twice); none: at any time.
    std::optional<float> exitTime;
    // Any-state transitions only: may fire while already in the target state (re-entering it).
    bool canTransitionToSelf = false;
};

struct StateHookSpec {
    std::string type;
    StateHookFactory create;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // null: a state that plays nothing
    float speed = 1.0f;                         // multiplies the animator's time in this state, >= 0
    std::vector<StateHookSpec> hooks;
    std::vector<AnimatorTransition> transitions;  // from this state, in priority order

    // Seconds of one play (a state without a clip counts as 1 s for normalised time).
    float length() const { return clip ? clip->length : 1.0f; }
};

struct AnimatorController {
    std::string name;
    std::string file;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;                    // at least one
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before the current state's, in order
    int defaultState = 0;

    int parameterIndex(std::string_view n) const;  // -1 when unknown
    int stateIndex(std::string_view n) const;      // -1 when unknown

    // Reads a controller; throws LoadError naming `ctx.file`, the part and the field.
    // Clips named by a state are looked up in `assets`; clips may also be written inline.
    static std::shared_ptr<const AnimatorController> parse(const nlohmann::json& json, LoadContext& ctx,
                                                           std::string name, const StateHookRegistry& hooks,
                                                           const TypeRegistry& types);
    // Loads content/controllers/<name>.json; null with `error` set on faulty content.
    static std::shared_ptr<const AnimatorController> load(const std::filesystem::path& path, AssetLibrary& assets,
                                                          const StateHookRegistry& hooks, const TypeRegistry& types,
                                                          std::string& error);
};

}  // namespace bm
