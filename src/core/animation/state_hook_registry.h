#pragma once
// State hook classes by content name, with the fields a controller file may set.
// A hook class declares its fields once, in a static `reflect`:
//
//   void IdleBehavior::reflect(StateHookBuilder<IdleBehavior>& c) {
//       c.field("minTime", &IdleBehavior::minTime);
//       c.field("maxTime", &IdleBehavior::maxTime);
//   }
//   stateHooks(engine).add<IdleBehavior>("IdleBehavior");
//
// Hook classes are copied for every animator that uses them, so they must be
// copyable (plain fields). Field types are those of FieldCodec.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/animation/state_hook.h"
#include "core/data/field_codec.h"

namespace bm {

struct StateHookField {
    std::string name;
    std::string type;
    std::function<void(StateHook&, const Json&, LoadContext&)> load;
};

struct StateHookClass {
    std::string name;
    std::function<std::unique_ptr<StateHook>()> create;
    std::function<std::unique_ptr<StateHook>(const StateHook&)> copy;
    std::vector<StateHookField> fields;

    const StateHookField* field(std::string_view n) const;
};

template <class T>
class StateHookBuilder {
public:
    explicit StateHookBuilder(StateHookClass& info) : info_(info) {}

    template <class F, class C>
    StateHookBuilder& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back({name, FieldCodec<F>::kType, [member](StateHook& h, const Json& j, LoadContext& ctx) {
                                    static_cast<T&>(h).*member = FieldCodec<F>::load(j, ctx);
                                }});
        return *this;
    }

private:
    StateHookClass& info_;
};

// Makes one animator's copy of a hook as the controller file configured it.
using StateHookFactory = std::function<std::unique_ptr<StateHook>()>;

class StateHookRegistry {
public:
    template <class T>
    StateHookClass& add(std::string name) {
        static_assert(std::is_base_of_v<StateHook, T>, "a state hook class derives from StateHook");
        static_assert(std::is_copy_constructible_v<T>, "state hooks are copied per animator");
        auto info = std::make_unique<StateHookClass>();
        info->name = std::move(name);
        info->create = [] { return std::unique_ptr<StateHook>(new T()); };
        info->copy = [](const StateHook& h) { return std::unique_ptr<StateHook>(new T(static_cast<const T&>(h))); };
        StateHookBuilder<T> builder(*info);
        if constexpr (requires { T::reflect(builder); }) T::reflect(builder);
        StateHookClass& ref = *info;
        classes_[ref.name] = std::move(info);
        return ref;
    }
    const StateHookClass* find(std::string_view name) const;
    std::vector<std::string> names() const;

    // A factory for hooks of class `type` with `fields` (a JSON object, or null) set.
    // Unknown classes and fields and wrong types fail through `ctx`, with `fieldPrefix`
    // before the field names.
    StateHookFactory prototype(const std::string& type, const Json* fields, LoadContext& ctx,
                               const std::string& fieldPrefix) const;

private:
    std::map<std::string, std::unique_ptr<StateHookClass>, std::less<>> classes_;
};

}  // namespace bm
