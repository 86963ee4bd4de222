/*
 * Turns a controller's JSON into an AnimatorController that is const once returned, with the names
 * in transitions and conditions replaced by indices. Parsing goes through parameters, states and
 * then transitions, because each transition refers to the other two. All helpers share one
 * LoadContext and keep its object text pointing at the item being read, so that an error says
 * where it arose. The checks rely on fail throwing; load turns a LoadError into a message and a
 * null result, so a half-built controller is never handed out.
 */
#include "core/animation/animator_controller.h"

#include "core/animation/json_fields.h"
#include "core/data/asset_library.h"
#include "core/data/read_json_file.h"
#include "core/data/type_registry.h"
#include "core/data/json_limits.h"

namespace bm {

using Json = nlohmann::json;

namespace {

// A transition's source written as "from": "any" starts from every state.
constexpr const char* kAnyState = "any";

AnimatorParameter parseParameter(const Json& json, LoadContext& ctx) {
    JsonFields f(json, ctx, {"name", "type", "default"});
    AnimatorParameter p;
    p.name = f.name("name");
    // From here on errors name the parameter instead of its position in the list.
    ctx.object = "parameter " + p.name;
    std::string type = f.name("type");
    const Json* def = f.has("default") ? &f.at("default") : nullptr;
    if (type == "bool") {
        p.type = ParameterType::Bool;
        p.defaultBool = f.flag("default", false);
    } else if (type == "int") {
        p.type = ParameterType::Int;
        // A default of 2.0 is refused as well as 2.5, because JSON keeps both as floating point.
        // Without this test get<int> would silently cut 2.5 down to 2.
        if (def && !def->is_number_integer()) ctx.fail("expected a whole number, got " + def->dump());
        p.defaultInt = def ? def->get<int>() : 0;
    } else if (type == "float") {
        p.type = ParameterType::Float;
        p.defaultFloat = f.number("default", 0.0f);
    } else if (type == "trigger") {
        p.type = ParameterType::Trigger;
        // Any default is refused here, even false.
        if (def) f.fail("default", "a trigger always starts unset");
    } else {
        f.fail("type", "expected \"bool\", \"int\", \"float\" or \"trigger\", got \"" + type + "\"");
    }
    return p;
}

// The parameter is resolved first because its type decides which modes are allowed.
// Animator::holds depends on this pairing and does not check it again.
TransitionCondition parseCondition(const Json& json, LoadContext& ctx, const AnimatorController& c,
                                   const std::string& prefix) {
    JsonFields f(json, ctx, {"parameter", "mode", "value"}, prefix);
    TransitionCondition cond;
    std::string name = f.name("parameter");
    cond.parameter = c.parameterIndex(name);
    if (cond.parameter < 0) f.fail("parameter", "no parameter '" + name + "' in this controller");
    ParameterType type = c.parameters[cond.parameter].type;
    // Only a trigger may leave the mode out. For the other types a missing mode becomes an empty
    // text, which the branches below reject.
    std::string mode = f.text("mode", type == ParameterType::Trigger ? "set" : "");
    // A value that would be ignored is an error, just like one that is missing: "greater" without
    // a value fails, and so does "true" with a value of 1.
    auto needValue = [&](bool need) {
        if (need && !f.has("value")) f.fail("value", "this comparison needs a number to compare with");
        if (!need && f.has("value")) f.fail("value", "mode \"" + mode + "\" compares with no value");
        if (need) cond.threshold = f.number("value", 0.0f);
    };
    switch (type) {
        case ParameterType::Bool:
            if (mode == "true")
                cond.mode = ConditionMode::True;
            else if (mode == "false")
                cond.mode = ConditionMode::False;
            else
                f.fail("mode", "a bool condition is \"true\" or \"false\", got \"" + mode + "\"");
            needValue(false);
            break;
        case ParameterType::Trigger:
            if (mode != "set") f.fail("mode", "a trigger condition is \"set\", got \"" + mode + "\"");
            cond.mode = ConditionMode::TriggerSet;
            needValue(false);
            break;
        case ParameterType::Int:
        case ParameterType::Float:
            if (mode == "greater")
                cond.mode = ConditionMode::Greater;
            else if (mode == "less")
                cond.mode = ConditionMode::Less;
            else if (mode == "equals")
                cond.mode = ConditionMode::Equals;
            else if (mode == "notEquals")
                cond.mode = ConditionMode::NotEquals;
            else
                f.fail("mode", "a number condition is \"greater\", \"less\", \"equals\" or \"notEquals\", got \"" +
                                   mode + "\"");
            needValue(true);
            break;
    }
    return cond;
}

void parseTransition(const Json& json, LoadContext& ctx, AnimatorController& c, size_t index) {
    ctx.object = "transition " + std::to_string(index);
    JsonFields f(json, ctx, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
    std::string from = f.name("from");
    std::string to = f.name("to");
    // Gives later errors a label such as "transition 2 (idle -> run)".
    ctx.object += " (" + from + " -> " + to + ")";
    AnimatorTransition t;
    t.to = c.stateIndex(to);
    if (t.to < 0) f.fail("to", "no state '" + to + "'");
    const bool any = from == kAnyState;
    // For "any" the -1 is not an error, and it is never used as an index, since the end of the
    // function chooses the list by any.
    int source = any ? -1 : c.stateIndex(from);
    if (!any && source < 0) f.fail("from", "no state '" + from + "' (use \"any\" for every state)");
    if (const Json* conds = f.list("conditions"))
        for (size_t i = 0; i < conds->size(); ++i)
            t.conditions.push_back(parseCondition((*conds)[i], ctx, c, "conditions[" + std::to_string(i) + "]."));
    // Stays empty when the key is absent, so the transition does not wait for the clip. Values
    // above 1 are allowed: 2.5 waits for two and a half plays.
    if (f.has("exitTime")) {
        t.exitTime = f.number("exitTime", 0.0f);
        if (*t.exitTime < 0.0f) f.fail("exitTime", "a normalised time is 0 or more");
    }
    // Sprite animation has nothing to blend, so a switch is always instant.
    if (f.number("duration", 0.0f) != 0.0f) f.fail("duration", "transitions are instant: use 0 or leave it out");
    if (f.has("canTransitionToSelf")) {
        if (!any) f.fail("canTransitionToSelf", "only transitions from \"any\" can choose this");
        t.canTransitionToSelf = f.flag("canTransitionToSelf", false);
    }
    // Without either, the transition would fire at every step.
    if (t.conditions.empty() && !t.exitTime) f.fail("conditions", "a transition needs a condition or an exit time");
    // Appending keeps file order, which is the priority order in which chooseTransition tries
    // them.
    if (any)
        c.anyStateTransitions.push_back(std::move(t));
    else
        c.states[source].transitions.push_back(std::move(t));
}

}  // namespace

// Returns the first exact match. Names are unique once parsing is done, because parse looks each
// new one up here before adding it.
int AnimatorController::parameterIndex(std::string_view n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::parse(const Json& json, LoadContext& ctx,
                                                                    std::string name, const StateHookRegistry& hooks,
                                                                    const TypeRegistry& types) {
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(name);
    c->file = ctx.file;
    ctx.object.clear();
    JsonFields top(json, ctx, {"parameters", "states", "defaultState", "transitions"});

    if (const Json* params = top.list("parameters"))
        for (size_t i = 0; i < params->size(); ++i) {
            ctx.object = "parameter " + std::to_string(i);
            AnimatorParameter p = parseParameter((*params)[i], ctx);
            if (c->parameterIndex(p.name) >= 0) {
                // Set by hand because the field reader for this parameter went out of scope inside
                // parseParameter.
                ctx.field = "name";
                ctx.fail("a second parameter named '" + p.name + "'");
            }
            c->parameters.push_back(std::move(p));
        }

    ctx.object.clear();
    const Json* states = top.list("states");
    // An animator with a controller always has to enter some state, so an empty list cannot be
    // accepted.
    if (!states || states->empty()) top.fail("states", "a controller needs at least one state");
    for (size_t i = 0; i < states->size(); ++i) {
        ctx.object = "state " + std::to_string(i);
        JsonFields f((*states)[i], ctx, {"name", "clip", "speed", "hooks"});
        AnimatorState s;
        s.name = f.name("name");
        ctx.object = "state " + s.name;
        // parseTransition compares "from" with this word before looking up states, so a state with
        // that name could never be the source of its own transitions.
        if (s.name == kAnyState) f.fail("name", "\"any\" stands for every state in transitions");
        if (c->stateIndex(s.name) >= 0) f.fail("name", "a second state named '" + s.name + "'");
        s.speed = f.number("speed", 1.0f);
        if (s.speed < 0.0f) f.fail("speed", "a state's speed is 0 or more");
        // A string takes a clip from the asset library, and an object defines one inline for this
        // state, named for example "hero.run". Null means the same as leaving the key out: a state
        // without a clip.
        if (f.has("clip")) {
            const Json& clip = f.at("clip");
            if (clip.is_string()) {
                std::string error;
                s.clip = ctx.assets.get<AnimationClip>(clip.get<std::string>(), error);
                if (!s.clip) ctx.fail(error);
            } else if (clip.is_object()) {
                // The inline clip is parsed with the same context, so the label is changed for its
                // errors and put back for the hooks that follow.
                ctx.object = "state " + s.name + " clip";
                s.clip = AnimationClip::parse(clip, ctx, c->name + "." + s.name, types);
                ctx.object = "state " + s.name;
            } else if (!clip.is_null()) {
                ctx.fail("expected a clip name, an inline clip object or null, got " + jsonExcerpt(clip));
            }
        }
        if (const Json* list = f.list("hooks"))
            for (size_t h = 0; h < list->size(); ++h) {
                std::string prefix = "hooks[" + std::to_string(h) + "].";
                JsonFields hook((*list)[h], ctx, {"type", "fields"}, prefix);
                std::string type = hook.name("type");
                // Keeps a prototype with its fields already read; setController later creates each
                // animator's own hook from it. The order in the file is the order in which the
                // hooks run.
                s.hooks.push_back(
                    {type, hooks.prototype(type, hook.has("fields") ? &hook.at("fields") : nullptr, ctx, prefix)});
            }
        c->states.push_back(std::move(s));
    }

    ctx.object.clear();
    if (top.has("defaultState")) {
        std::string def = top.name("defaultState");
        c->defaultState = c->stateIndex(def);
        if (c->defaultState < 0) top.fail("defaultState", "no state '" + def + "'");
    }
    // Read after all the states, so a transition may name a state that appears anywhere in the
    // file.
    if (const Json* transitions = top.list("transitions"))
        for (size_t i = 0; i < transitions->size(); ++i) parseTransition((*transitions)[i], ctx, *c, i);
    ctx.object.clear();
    ctx.field.clear();
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(const std::filesystem::path& path,
                                                                   AssetLibrary& assets, const StateHookRegistry& hooks,
                                                                   const TypeRegistry& types, std::string& error) {
    Json json;
    if (!readJsonFile(path, json, error)) return nullptr;
    LoadContext ctx{assets, path.string(), "", "", {}};
    try {
        // The controller is named after its file without the last extension, so "hero.json"
        // becomes "hero".
        return parse(json, ctx, path.stem().string(), hooks, types);
    } catch (const LoadError& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace bm
