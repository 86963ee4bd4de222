/*
 * Turns JSON bindings into a target, an operation name and an optional argument, and runs them
 * later. Loading refuses a binding whose target offers no such operation. Calling looks up the
 * target and the operation again, because either may have gone since, and logs a warning when one
 * is missing.
 */
#include "core/ui/bound_operation.h"

#include <exception>

#include "core/engine/engine.h"
#include "core/data/json_limits.h"

namespace bm {

namespace {

Arg loadArgument(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return std::monostate{};
    if (j.is_boolean()) return j.get<bool>();
    // Tested before is_number(), which is true for integers too: 3 loads as an int, 3.5 as a
    // float.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return jsonFloat(j);
    if (j.is_string()) return j.get<std::string>();
    if (j.is_object()) return FieldCodec<Ref<GameObject>>::load(j, ctx);
    ctx.fail("an argument must be a bool, a number, a string or {\"ref\": \"id\"}, got " + jsonExcerpt(j));
}

Json dumpArgument(const Arg& a) {
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            // The empty argument becomes null, which loadArgument reads back as empty.
            if constexpr (std::is_same_v<V, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<V, Ref<GameObject>>)
                return FieldCodec<Ref<GameObject>>::dump(v);
            else
                return v;
        },
        a);
}

bool componentHasOperation(const GameObject& o, const std::string& name) {
    // A component without classInfo() counts as having no operations, which is why call()
    // describes the components before asking.
    for (auto& c : o.components())
        if (c->classInfo() && c->classInfo()->operation(name)) return true;
    return false;
}

}  // namespace

BoundOperation FieldCodec<BoundOperation>::load(const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.fail("a bound operation must be {\"target\": ..., \"operation\": ..., \"argument\": ...}");
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "operation" && key != "argument")
            ctx.fail("unknown key '" + key + "' in a bound operation");
    if (!j.contains("operation") || !j["operation"].is_string() || j["operation"].get<std::string>().empty())
        ctx.fail("a bound operation needs an operation name");
    BoundOperation b;
    b.operation = j["operation"].get<std::string>();
    const std::string outerField = ctx.field;
    // Errors below name the binding by its operation: a list index would not survive editing.
    ctx.field = outerField + " (operation '" + b.operation + "')";
    if (!j.contains("target") || j["target"].is_null()) ctx.fail("a bound operation needs a target");
    b.target = FieldCodec<Ref<GameObject>>::load(j["target"], ctx);
    // SetActive is accepted even when no component offers it, since call() handles it itself. The
    // target is dereferenced here, so a null one has to be refused first.
    if (b.operation != BoundOperation::kSetActive && !componentHasOperation(*b.target, b.operation))
        ctx.fail("no component of '" + b.target->name + "' has this operation");
    if (j.contains("argument")) b.argument = loadArgument(j["argument"], ctx);
    // Put back so that later errors in this context name the outer field again.
    ctx.field = outerField;
    return b;
}

Json FieldCodec<BoundOperation>::dump(const BoundOperation& b) {
    return {{"target", FieldCodec<Ref<GameObject>>::dump(b.target)},
            {"operation", b.operation},
            {"argument", dumpArgument(b.argument)}};
}

void BoundOperation::call(Engine& engine, const std::string& caller, const Arg& value) const {
    // The binding's own argument wins: when a widget passes 0.5, a binding with argument 3 sends
    // 3, and one with no argument, or null, sends 0.5.
    const Arg& arg = std::holds_alternative<std::monostate>(argument) ? value : argument;
    GameObject* object = target.get();
    if (!object) {
        engine.log().warning(caller + ": the target of bound operation '" + operation + "' is gone");
        return;
    }
    for (auto& c : object->components()) engine.types().describe(*c);
    // Comes before the SetActive case, so a component's own operation of that name replaces the
    // built-in switch.
    if (componentHasOperation(*object, operation)) {
        // The registry contains and logs errors of the operations themselves.
        engine.types().invoke(*object, operation, arg);
        return;
    }
    if (operation != kSetActive) {
        engine.log().warning(caller + ": no component of '" + object->path() + "' has operation '" + operation + "'");
        return;
    }
    try {
        // A std::exception from the conversion or the switch is logged below, so callAll() still
        // reaches the next binding.
        object->setActive(detail::convertArg<bool>(arg));
    } catch (const std::exception& e) {
        engine.log().error(caller + ": bound operation '" + operation + "' on '" + object->path() + "': " + e.what());
    }
}

void BoundOperation::callAll(Engine& engine, const std::vector<BoundOperation>& bindings, const std::string& caller,
                             const Arg& value) {
    // A copy: an operation may change the list it was called from (a button rebinding itself).
    const std::vector<BoundOperation> todo = bindings;
    for (const BoundOperation& b : todo) b.call(engine, caller, value);
}

}  // namespace bm
