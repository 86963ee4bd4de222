/*
 * Finds hook classes by name and turns a controller's field values into a factory of configured
 * hooks. The JSON is read into one prototype instance, and each call of the factory copies that
 * instance, so faulty content fails once, when the factory is made.
 */
#include "core/animation/state_hook_registry.h"

namespace bm {

const StateHookField* StateHookClass::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const StateHookClass* StateHookRegistry::find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second.get();
}

std::vector<std::string> StateHookRegistry::names() const {
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted.
    for (const auto& [n, c] : classes_) out.push_back(n);
    return out;
}

StateHookFactory StateHookRegistry::prototype(const std::string& type, const Json* fields, LoadContext& ctx,
                                              const std::string& fieldPrefix) const {
    const StateHookClass* cls = find(type);
    if (!cls) {
        ctx.field = fieldPrefix + "type";
        ctx.fail("unknown state hook class '" + type + "'");
    }
    std::shared_ptr<StateHook> proto = cls->create();
    // With null, the prototype keeps the values its constructor gave it.
    if (fields) {
        ctx.field = fieldPrefix + "fields";
        if (!fields->is_object()) ctx.fail("expected an object of field → value, got " + fields->dump());
        for (auto& [name, value] : fields->items()) {
            // Set before the lookup so that an unknown field and a bad value both report the full
            // name, such as "hooks[0].fields.minTime" for the prefix "hooks[0].".
            ctx.field = fieldPrefix + "fields." + name;
            const StateHookField* f = cls->field(name);
            if (!f) ctx.fail("state hook class '" + type + "' has no such field");
            f->load(*proto, value, ctx);
        }
    }
    // The copy function, not the class record, is kept: cached controllers may outlive the registry.
    return [proto = std::shared_ptr<const StateHook>(std::move(proto)), copy = cls->copy] { return copy(*proto); };
}

}  // namespace bm
