/*
 * Turns names and loosely typed arguments from content into typed calls on components. A class is
 * looked up by content name or by C++ type, and its info supplies the factory, fields and
 * operations. Invoking an operation finds it on each component of an object and passes the
 * argument through convertArg inside the stored call, so a wrong kind surfaces as an exception at
 * the point of the call.
 */
#include "core/data/type_registry.h"

#include <array>
#include <cmath>
#include <span>
#include <stdexcept>

#include "core/scene/game_object.h"
#include "core/scene/scene_graph.h"

namespace bm {

namespace detail {

// In these conversions an empty argument becomes the type's zero value, here false, so content may
// leave the argument out. Numbers count as true unless zero, but a float is refused.
template <>
bool convertArg<bool>(const Arg& a) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    if (std::holds_alternative<std::monostate>(a)) return false;
    throw std::invalid_argument("expected a bool argument");
}
template <>
int convertArg<int>(const Arg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    // The cast cuts toward zero: 2.7 becomes 2 and -2.7 becomes -2.
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    if (std::holds_alternative<std::monostate>(a)) return 0;
    throw std::invalid_argument("expected an int argument");
}
template <>
float convertArg<float>(const Arg& a) {
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    // Unlike the int conversion, a bool is not accepted here.
    if (std::holds_alternative<std::monostate>(a)) return 0.0f;
    throw std::invalid_argument("expected a float argument");
}
template <>
std::string convertArg<std::string>(const Arg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    if (std::holds_alternative<std::monostate>(a)) return {};
    throw std::invalid_argument("expected a string argument");
}
template <>
Ref<GameObject> convertArg<Ref<GameObject>>(const Arg& a) {
    if (auto* r = std::get_if<Ref<GameObject>>(&a)) return *r;
    if (std::holds_alternative<std::monostate>(a)) return {};
    throw std::invalid_argument("expected an object argument");
}
template <>
GameObject* convertArg<GameObject*>(const Arg& a) {
    // Goes through the Ref conversion so both forms accept the same kinds, and resolves the
    // pointer only when the call is made.
    return convertArg<Ref<GameObject>>(a).get();
}

}  // namespace detail

// base() puts inherited entries at the front of the list wherever reflect calls it, so searching
// from the back meets a class's own entry first. The pointer refers into the vector and is good
// only while the list is unchanged.
const FieldInfo* ClassInfo::field(std::string_view n) const {
    // Derived classes may shadow a base field; the last declaration wins.
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

const OperationInfo* ClassInfo::operation(std::string_view n) const {
    for (auto it = operations.rbegin(); it != operations.rend(); ++it)
        if (it->name == n) return &*it;
    return nullptr;
}

const ClassInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

// Matches the exact type, not a base of it. The infos are owned by byName_; this map only points
// at them.
const ClassInfo* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::create(std::string_view name) const {
    const ClassInfo* info = find(name);
    // An abstract class is registered without a factory, so it gives null just as an unknown name
    // does.
    if (!info || !info->create) return nullptr;
    auto c = info->create();
    c->classInfo_ = info;
    return c;
}

void TypeRegistry::describe(Component& c) const {
    // Info set by create() is kept. For a component made in code, typeid gives the dynamic type;
    // an unregistered one stays without info.
    if (!c.classInfo_) c.classInfo_ = find(std::type_index(typeid(c)));
}

int TypeRegistry::invoke(GameObject& object, std::string_view operation, const Arg& arg) const {
    int completed = 0;
    // Copy: the operation may add components to the object. Refs: an earlier call may have
    // removed a later target. Animation events call this every few frames, so a usual
    // object's list is copied on the stack.
    constexpr size_t kOnStack = 16;
    const auto& components = object.components();
    std::array<Ref<Component>, kOnStack> onStack;
    std::vector<Ref<Component>> onHeap;
    // Sixteen components still fit on the stack; seventeen take the heap path.
    if (components.size() > kOnStack) onHeap.resize(components.size());
    std::span<Ref<Component>> targets = components.size() > kOnStack
                                            ? std::span<Ref<Component>>(onHeap)
                                            : std::span<Ref<Component>>(onStack.data(), components.size());
    for (size_t i = 0; i < components.size(); ++i) targets[i] = Ref<Component>(components[i].get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c) continue;
        describe(*c);
        const ClassInfo* info = c->classInfo();
        const OperationInfo* op = info ? info->operation(operation) : nullptr;
        // Components without the operation are passed over silently, so a result of 0 can mean
        // that none had it or that each call threw.
        if (!op) continue;
        // Like a hook: a throwing operation, or an argument it cannot take, is logged and
        // ends that one call only. The hook's name is only spelled out for the log.
        auto hook = [&] { return "operation '" + std::string(operation) + "'"; };
        try {
            op->call(*c, arg);
            // Reached only when the call returned: with three matching components and the second
            // throwing, the result is 2.
            ++completed;
        } catch (const std::exception& e) {
            object.graph().logHookError(*c, hook().c_str(), e.what());
        } catch (...) {
            object.graph().logHookError(*c, hook().c_str(), "unknown exception");
        }
    }
    return completed;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, i] : byName_) out.push_back(n);
    return out;
}

}  // namespace bm
