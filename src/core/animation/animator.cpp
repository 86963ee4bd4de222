/*
 * Runs a controller as a state machine, one step at a time, and shows the result through hooks,
 * property tracks and events. The setters and Play only record a value or a request, which a later
 * step reads. Parameter values and hook lists are indexed by position in the controller, so they
 * are rebuilt whenever it is replaced. Hooks and events may call back into the animator, so a step
 * remembers the generation it began with and ends as soon as running reports that it was cut
 * short.
 */
#include "core/animation/animator.h"

#include <algorithm>

#include "core/animation/animation_system.h"
#include "core/engine/engine.h"

namespace bm {

using Json = nlohmann::json;

namespace {

const char* withArticle(ParameterType t) {
    switch (t) {
        case ParameterType::Bool:
            return "a bool";
        case ParameterType::Int:
            return "an int";
        case ParameterType::Float:
            return "a float";
        case ParameterType::Trigger:
            return "a trigger";
    }
    return "a parameter";
}

}  // namespace

// The operations registered here take a single name, because fireEvents passes an operation one
// argument. SetBool, SetInt and SetFloat need two, so a clip event cannot call them; SetBoolTrue
// and SetBoolFalse stand in for SetBool.
void Animator::reflect(ClassBuilder<Animator>& c) {
    c.property("controller", &Animator::controller, &Animator::setController);
    c.field("speed", &Animator::speed);
    c.field("updateMode", &Animator::updateMode);
    c.operation("SetTrigger", &Animator::SetTrigger);
    c.operation("ResetTrigger", &Animator::ResetTrigger);
    c.operation("SetBoolTrue", &Animator::SetBoolTrue);
    c.operation("SetBoolFalse", &Animator::SetBoolFalse);
    c.operation("Play", &Animator::Play);
}

void Animator::awake() {
    // Made in code, an animator has no class record yet; its error logs should still name it.
    engine().types().describe(*this);
    if (auto* system = engine().system<AnimationSystem>()) system->add(*this);
}

// Raises the generation, which also ends a step in progress. The controller, the hook objects and
// the record of logged warnings are kept, so anything a hook stores in itself survives being
// switched off.
void Animator::onDisable() { restart(); }

// Builds a new hook from each spec, keeping hooks_[s] in line with states[s], so animators that
// share a controller do not share hook objects. Passing the controller already in use also
// rebuilds the hooks and restarts. Null leaves the animator with no states and no parameters.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    // A hook may swap the controller while it runs: moving the outer list keeps every
    // hook (and its label) where it is until the step ends.
    if (stepping_) retired_.push_back(std::move(hooks_));
    hooks_.clear();
    controller_ = std::move(controller);
    if (controller_) {
        hooks_.resize(controller_->states.size());
        for (size_t s = 0; s < controller_->states.size(); ++s) {
            const AnimatorState& state = controller_->states[s];
            for (const StateHookSpec& spec : state.hooks) {
                HookInstance h;
                h.hook = spec.create();
                // The labels are built once here so that runHooks can pass a ready C string on
                // each call, for example "onStateEnter of state hook Blink in state 'idle'".
                std::string of = " of state hook " + spec.type + " in state '" + state.name + "'";
                h.labels[static_cast<int>(Phase::Enter)] = "onStateEnter" + of;
                h.labels[static_cast<int>(Phase::Update)] = "onStateUpdate" + of;
                h.labels[static_cast<int>(Phase::Exit)] = "onStateExit" + of;
                hooks_[s].push_back(std::move(h));
            }
        }
    }
    restart();
}

// Forgets the current state without running its exit hooks. A waiting Play request is dropped too,
// so Play has to be called after setController, not before it.
void Animator::restart() {
    ++generation_;
    resetParameters();
    state_ = -1;
    requested_ = -1;
    stateTime_ = 0.0;
    freshlyEntered_ = false;
    binding_.clear();
}

// Keeps values_ the same length as the controller's parameters, which lets one index serve both. A
// trigger starts unset because its flag is only taken from defaultBool when the type is Bool.
void Animator::resetParameters() {
    values_.assign(controller_ ? controller_->parameters.size() : 0, Value{});
    for (size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& p = controller_->parameters[i];
        values_[i].flag = p.type == ParameterType::Bool && p.defaultBool;
        values_[i].integer = p.defaultInt;
        values_[i].number = p.defaultFloat;
    }
}

// Inserting the key tells whether it is new. Callers put "parameter ", "state " or "event " in
// front of a name, so a state and a parameter both called "run" get a warning each. The set is
// mutable because the const getters log through here as well.
void Animator::warnOnce(std::string key, std::string message) const {
    if (warned_.insert(std::move(key)).second) engine().log().warning(message);
}

// Every typed getter and setter passes through here, so an index of 0 or more is valid in values_
// and has the wanted type. For example, GetInt on a float parameter called "pace" logs that
// GetInt("pace") does nothing because the parameter is a float, not an int.
int Animator::parameter(std::string_view name, ParameterType type, const char* use) const {
    int i = controller_ ? controller_->parameterIndex(name) : -1;
    if (i >= 0 && controller_->parameters[i].type == type) return i;
    // The game may repeat a faulty call every frame: the message is only built the first time.
    std::string key = "parameter " + std::string(name);
    if (warned_.count(key)) return -1;
    std::string message =
        "Animator on '" + gameObject().path() + "': " + use + "(\"" + std::string(name) + "\") does nothing: ";
    if (!controller_)
        message += "no controller";
    else if (i < 0)
        message += "controller '" + controller_->name + "' has no such parameter";
    else
        message += std::string("the parameter is ") + withArticle(controller_->parameters[i].type) + ", not " +
                   withArticle(type);
    warnOnce(std::move(key), std::move(message));
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = parameter(name, ParameterType::Bool, "SetBool"); i >= 0) values_[i].flag = value;
}
void Animator::SetInt(std::string_view name, int value) {
    if (int i = parameter(name, ParameterType::Int, "SetInt"); i >= 0) values_[i].integer = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = parameter(name, ParameterType::Float, "SetFloat"); i >= 0) values_[i].number = value;
}
// A trigger is a flag and not a count: setting it twice before a transition consumes it still
// allows only one.
void Animator::SetTrigger(const std::string& name) {
    if (int i = parameter(name, ParameterType::Trigger, "SetTrigger"); i >= 0) values_[i].flag = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = parameter(name, ParameterType::Trigger, "ResetTrigger"); i >= 0) values_[i].flag = false;
}
bool Animator::GetBool(std::string_view name) const {
    int i = parameter(name, ParameterType::Bool, "GetBool");
    return i >= 0 && values_[i].flag;
}
int Animator::GetInt(std::string_view name) const {
    int i = parameter(name, ParameterType::Int, "GetInt");
    return i >= 0 ? values_[i].integer : 0;
}
float Animator::GetFloat(std::string_view name) const {
    int i = parameter(name, ParameterType::Float, "GetFloat");
    return i >= 0 ? values_[i].number : 0.0f;
}
bool Animator::GetTrigger(std::string_view name) const {
    int i = parameter(name, ParameterType::Trigger, "GetTrigger");
    return i >= 0 && values_[i].flag;
}
bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}

// Records the state for the next step, where it goes ahead of any transition. A second call before
// that step replaces the first, while an unknown name leaves an earlier request standing.
void Animator::Play(const std::string& stateName) {
    int s = controller_ ? controller_->stateIndex(stateName) : -1;
    if (s < 0) {
        warnOnce("state " + stateName, "Animator on '" + gameObject().path() + "': Play(\"" + stateName +
                                           "\") does nothing: " +
                                           (controller_ ? "controller '" + controller_->name + "' has no such state"
                                                        : std::string("no controller")));
        return;
    }
    requested_ = s;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;  // immutable: what an animator without a controller is playing
    if (!controller_) return none;
    // A playing state is reported until the request is carried out: with state 2 playing and Play
    // asking for state 4, this still names state 2. Before the first step the order is the one
    // step uses, the request and then the default.
    int s = state_ >= 0 ? state_ : requested_ >= 0 ? requested_ : controller_->defaultState;
    return controller_->states[s].name;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0.0f;
    // The result is not wrapped for looping clips: 1.5 seconds in a state of length 0.5 gives 3.0.
    // stateTime_ already includes the playback speeds.
    return static_cast<float>(stateTime_ / controller_->states[state_].length());
}

Json Animator::dumpState() const {
    Json j;
    j["controller"] = controller_ ? Json(controller_->name) : Json(nullptr);
    j["state"] = currentStateName();
    j["normalizedTime"] = normalizedTime();
    Json params = Json::object();
    // Without a controller values_ is empty, so the loop never reaches through the null pointer.
    for (size_t i = 0; i < values_.size(); ++i) {
        const AnimatorParameter& p = controller_->parameters[i];
        switch (p.type) {
            case ParameterType::Bool:
            case ParameterType::Trigger:
                params[p.name] = values_[i].flag;
                break;
            case ParameterType::Int:
                params[p.name] = values_[i].integer;
                break;
            case ParameterType::Float:
                params[p.name] = values_[i].number;
                break;
        }
    }
    j["parameters"] = std::move(params);
    return j;
}

// Relies on parseCondition having matched the mode to the parameter's type, so that the member
// read here is the one the setters write. Equals and NotEquals compare exactly, for floats too.
bool Animator::holds(const TransitionCondition& c) const {
    const Value& v = values_[c.parameter];
    // A double holds every int exactly, whereas 16777217 would be rounded to 16777216 as a float.
    // For bools and triggers this number is not used.
    const double n = controller_->parameters[c.parameter].type == ParameterType::Int ? v.integer : v.number;
    switch (c.mode) {
        case ConditionMode::True:
        case ConditionMode::TriggerSet:
            return v.flag;
        case ConditionMode::False:
            return !v.flag;
        case ConditionMode::Greater:
            return n > c.threshold;
        case ConditionMode::Less:
            return n < c.threshold;
        case ConditionMode::Equals:
            return n == c.threshold;
        case ConditionMode::NotEquals:
            return n != c.threshold;
    }
    return false;
}

// Needs a current state, which step makes sure of. The exit time is a lower bound and not a moment
// to hit: with an exit time of 0.9 and a condition that first holds at 3.2, the transition is
// taken at once and does not wait for 3.9. With no conditions the exit time decides alone, since
// all_of is true for an empty list.
const AnimatorTransition* Animator::chooseTransition() const {
    const float time = normalizedTime();
    auto ready = [&](const AnimatorTransition& t) {
        if (t.exitTime && time < *t.exitTime) return false;
        return std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return holds(c); });
    };
    // Without the test against the current state, an any-state transition whose condition stays
    // true would restart its target at every step.
    for (const AnimatorTransition& t : controller_->anyStateTransitions)
        if ((t.to != state_ || t.canTransitionToSelf) && ready(t)) return &t;
    for (const AnimatorTransition& t : controller_->states[state_].transitions)
        if (ready(t)) return &t;
    return nullptr;
}

// Describes the state in state_, so for exit hooks it must be called before enter changes that.
// deltaTime is the frame's time before the animator's and the state's speeds are applied.
StateInfo Animator::info(float frameSeconds) const {
    const AnimatorState& s = controller_->states[state_];
    StateInfo i;
    i.name = s.name;
    i.length = s.length();
    i.normalizedTime = normalizedTime();
    i.speed = s.speed;
    i.loop = s.clip && s.clip->loop;
    i.deltaTime = frameSeconds;
    return i;
}

// Being active is not enough: an animator that was switched off and on again within one hook looks
// active, but the restart in onDisable has changed its generation.
bool Animator::running(uint64_t generation) const {
    return generation_ == generation && isActiveAndEnabled() && !gameObject().destroyRequested();
}

bool Animator::runHooks(Phase phase, const StateInfo& state, uint64_t generation) {
    // By index, re-checked after each call: a hook may switch this object off or swap the controller.
    for (size_t i = 0; i < hooks_[state_].size(); ++i) {
        HookInstance& h = hooks_[state_][i];
        // Taken before the call so that the lambda does not look the hook up in hooks_, which the
        // hook itself may replace. The object stays alive in retired_ until the step ends.
        StateHook* hook = h.hook.get();
        engine().graph().invoke(*this, h.labels[static_cast<int>(phase)].c_str(), [&] {
            switch (phase) {
                case Phase::Enter:
                    hook->onStateEnter(*this, state);
                    break;
                case Phase::Update:
                    hook->onStateUpdate(*this, state);
                    break;
                case Phase::Exit:
                    hook->onStateExit(*this, state);
                    break;
            }
        });
        // Has to come before the loop condition is tested again: after a restart state_ is -1, and
        // hooks_[state_] would be out of range.
        if (!running(generation)) return false;
    }
    return true;
}

// Entering the state already playing is allowed and runs both its exit and its enter hooks. If an
// exit hook cuts the step short, the new state is not entered at all.
bool Animator::enter(int state, float frameSeconds, uint64_t generation) {
    if (state_ >= 0 && !runHooks(Phase::Exit, info(frameSeconds), generation)) return false;
    state_ = state;
    stateTime_ = 0.0;
    freshlyEntered_ = true;
    const AnimatorState& s = controller_->states[state];
    if (s.clip)
        binding_.bind(*s.clip, gameObject(), engine(), [this](std::string m) { warnOnce(m, m); });
    else
        binding_.clear();
    return runHooks(Phase::Enter, info(frameSeconds), generation);
}

// from and to are seconds since the state was entered, not wrapped at the clip's length. The clip
// reference stays valid even if an event replaces the controller, because step holds the old one.
void Animator::fireEvents(const AnimationClip& clip, double from, double to, bool includeFrom, uint64_t generation) {
    TypeRegistry& types = engine().types();
    clip.forEachEventPassed(from, to, includeFrom, [&](const ClipEvent& e) {
        // The registry contains and logs a call that throws, so 0 completed calls can also
        // mean that every receiver failed; only a missing receiver is this clip's fault.
        if (types.invoke(gameObject(), e.operation, e.argument) == 0 && !hasOperation(e.operation))
            warnOnce("event " + e.operation, "Animator on '" + gameObject().path() + "': animation event '" +
                                                 e.operation + "' of clip '" + clip.name +
                                                 "': no behaviour on the object has that operation");
        return running(generation);
    });
}

bool Animator::hasOperation(std::string_view operation) const {
    for (const auto& c : gameObject().components()) {
        // Components made in code may have no class record yet, so each is described before its
        // operations are looked up.
        engine().types().describe(*c);
        if (c->classInfo() && c->classInfo()->operation(operation)) return true;
    }
    return false;
}

void Animator::step(float frameSeconds) {
    if (!controller_) return;
    const float seconds = frameSeconds * std::max(speed, 0.0f);
    // Written as a negated test so that NaN, which fails every comparison, also stops here. A
    // request or trigger already set is left waiting for a step that has time.
    if (!(seconds > 0.0f)) return;
    // Held for the whole step: a hook or event may replace the controller.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const uint64_t generation = generation_;
    stepping_ = true;
    // A destructor does this because the step has several ways out. The retired hooks are freed
    // only after the last hook call has returned.
    struct EndOfStep {
        Animator& a;
        ~EndOfStep() {
            a.stepping_ = false;
            a.retired_.clear();
        }
    } endOfStep{*this};

    bool going = true;
    if (requested_ >= 0 || state_ < 0) {
        int target = requested_ >= 0 ? requested_ : keep->defaultState;
        // Cleared before enter, so that a Play call made by an exit or enter hook is kept for the
        // next step.
        requested_ = -1;
        going = enter(target, frameSeconds, generation);
    } else if (const AnimatorTransition* t = chooseTransition()) {
        // Consumed here, so no later transition (this step or the next) sees them set.
        for (const TransitionCondition& c : t->conditions)
            if (c.mode == ConditionMode::TriggerSet) values_[c.parameter].flag = false;
        going = enter(t->to, frameSeconds, generation);
    }
    // The order of these tests matters: when going is false the state may already be -1, and info
    // would then index outside the states.
    if (!going || !runHooks(Phase::Update, info(frameSeconds), generation)) return;

    const AnimatorState& s = keep->states[state_];
    const double from = stateTime_;
    // Advanced after the update hooks, which therefore see the time at the start of the frame, 0
    // just after an entry. A 0.02 second frame with animator speed 2 and state speed 0.5 adds
    // 0.02.
    stateTime_ += static_cast<double>(seconds) * s.speed;
    // Only the first advance after an entry includes its own start time. Later steps begin where
    // the previous one ended, and including that point would fire an event there twice.
    const bool includeFrom = freshlyEntered_;
    freshlyEntered_ = false;
    if (!s.clip) return;
    const float clipTime = s.clip->localTime(stateTime_);
    // Tracks are written before events fire, so an operation called by an event finds the object
    // as it looks at the new time.
    engine().graph().invoke(*this, "property tracks", [&] { binding_.apply(clipTime); });
    if (!running(generation)) return;
    fireEvents(*s.clip, from, stateTime_, includeFrom, generation);
}

}  // namespace bm
