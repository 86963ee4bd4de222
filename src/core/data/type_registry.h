#pragma once
// Behaviour classes by content name, with their fields and public operations.
// A class declares both once, in its static `reflect` next to the class:
//
//   void NewPlayer::reflect(ClassBuilder<NewPlayer>& c) {
//       c.base<PhysicsObject>();
//       c.field("maxSpeed", &NewPlayer::maxSpeed);
//       c.operation("Jump", &NewPlayer::Jump);
//   }
//   registry.add<NewPlayer>("NewPlayer");
//
// That one list drives loading, animation events, buttons and the dump.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "core/data/field_codec.h"
#include "core/data/field_rule.h"
#include "core/data/json_limits.h"
#include "core/scene/component.h"

namespace bm {

// The one argument of an operation called from content.
using Arg = std::variant<std::monostate, bool, int, float, std::string, Ref<GameObject>>;

struct FieldInfo {
    std::string name;
    std::string type;
    std::function<void(Component&, const Json&, LoadContext&)> load;
    std::function<Json(const Component&)> dump;
    // Typed writes for animation tracks, which set a value at every step and must not build
    // JSON for it; present on float and colour fields only. A value the field's rule refuses
    // fails through the context, as loading it would.
    std::function<void(Component&, float, LoadContext&)> setFloat;
    std::function<void(Component&, Color, LoadContext&)> setColor;
};

struct OperationInfo {
    std::string name;
    // Throws std::invalid_argument when the argument cannot become the parameter's type.
    std::function<void(Component&, const Arg&)> call;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
};

namespace detail {
template <class P>
P convertArg(const Arg& a);
template <> bool convertArg<bool>(const Arg& a);
template <> int convertArg<int>(const Arg& a);
template <> float convertArg<float>(const Arg& a);
template <> std::string convertArg<std::string>(const Arg& a);
template <> Ref<GameObject> convertArg<Ref<GameObject>>(const Arg& a);
template <> GameObject* convertArg<GameObject*>(const Arg& a);
}  // namespace detail

// Loads a field's value and holds it to `rule`.
template <class F>
F loadChecked(const Json& j, LoadContext& ctx, FieldRule<F> rule) {
    F value = FieldCodec<F>::load(j, ctx);
    if (!rule.accepts(value)) ctx.fail(std::string("expected ") + rule.expected + ", got " + jsonExcerpt(j));
    return value;
}

template <class T>
class ClassBuilder {
public:
    ClassBuilder(ClassInfo& info, const class TypeRegistry& registry) : info_(info), registry_(registry) {}

    template <class F, class C>
    ClassBuilder& field(const char* name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(
            {name, FieldCodec<F>::kType,
             [member](Component& c, const Json& j, LoadContext& ctx) {
                 static_cast<T&>(c).*member = FieldCodec<F>::load(j, ctx);
             },
             [member](const Component& c) { return FieldCodec<F>::dump(static_cast<const T&>(c).*member); },
             {}, {}});
        typedWrite<F>([member](Component& c, const F& v, LoadContext&) { static_cast<T&>(c).*member = v; });
        return *this;
    }
    // The same, for a value that must also pass `rule`.
    template <class F, class C>
    ClassBuilder& field(const char* name, F C::*member, FieldRule<F> rule) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back(
            {name, FieldCodec<F>::kType,
             [member, rule](Component& c, const Json& j, LoadContext& ctx) {
                 static_cast<T&>(c).*member = loadChecked(j, ctx, rule);
             },
             [member](const Component& c) { return FieldCodec<F>::dump(static_cast<const T&>(c).*member); },
             {}, {}});
        typedWrite<F>([member, rule](Component& c, const F& v, LoadContext& ctx) {
            check(v, ctx, rule);
            static_cast<T&>(c).*member = v;
        });
        return *this;
    }
    // A static of the class: loading sets it for every instance.
    template <class F>
    ClassBuilder& staticField(const char* name, F* variable) {
        info_.fields.push_back({name, FieldCodec<F>::kType,
                                [variable](Component&, const Json& j, LoadContext& ctx) {
                                    *variable = FieldCodec<F>::load(j, ctx);
                                },
                                [variable](const Component&) { return FieldCodec<F>::dump(*variable); }, {}, {}});
        typedWrite<F>([variable](Component&, const F& v, LoadContext&) { *variable = v; });
        return *this;
    }
    // A field read and written through accessors (for values kept within a range).
    template <class R, class P, class C1, class C2>
    ClassBuilder& property(const char* name, R (C1::*getter)() const, void (C2::*setter)(P)) {
        static_assert(std::is_base_of_v<C1, T> && std::is_base_of_v<C2, T>);
        using F = std::remove_cvref_t<R>;
        info_.fields.push_back({name, FieldCodec<F>::kType,
                                [setter](Component& c, const Json& j, LoadContext& ctx) {
                                    (static_cast<T&>(c).*setter)(FieldCodec<F>::load(j, ctx));
                                },
                                [getter](const Component& c) {
                                    return FieldCodec<F>::dump((static_cast<const T&>(c).*getter)());
                                }, {}, {}});
        typedWrite<F>([setter](Component& c, const F& v, LoadContext&) { (static_cast<T&>(c).*setter)(v); });
        return *this;
    }
    template <class R, class P, class C1, class C2>
    ClassBuilder& property(const char* name, R (C1::*getter)() const, void (C2::*setter)(P),
                           FieldRule<std::remove_cvref_t<R>> rule) {
        static_assert(std::is_base_of_v<C1, T> && std::is_base_of_v<C2, T>);
        using F = std::remove_cvref_t<R>;
        info_.fields.push_back({name, FieldCodec<F>::kType,
                                [setter, rule](Component& c, const Json& j, LoadContext& ctx) {
                                    (static_cast<T&>(c).*setter)(loadChecked(j, ctx, rule));
                                },
                                [getter](const Component& c) {
                                    return FieldCodec<F>::dump((static_cast<const T&>(c).*getter)());
                                }, {}, {}});
        typedWrite<F>([setter, rule](Component& c, const F& v, LoadContext& ctx) {
            check(v, ctx, rule);
            (static_cast<T&>(c).*setter)(v);
        });
        return *this;
    }
    // A value shown in the dump that content cannot set.
    template <class R, class C>
    ClassBuilder& readOnly(const char* name, R (C::*getter)() const) {
        static_assert(std::is_base_of_v<C, T>);
        using F = std::remove_cvref_t<R>;
        info_.fields.push_back({name, FieldCodec<F>::kType,
                                [](Component&, const Json&, LoadContext& ctx) { ctx.fail("the field is read-only"); },
                                [getter](const Component& c) {
                                    return FieldCodec<F>::dump((static_cast<const T&>(c).*getter)());
                                }, {}, {}});
        return *this;
    }
    template <class C>
    ClassBuilder& operation(const char* name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.operations.push_back({name, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C, class P>
    ClassBuilder& operation(const char* name, void (C::*fn)(P)) {
        static_assert(std::is_base_of_v<C, T>);
        using Param = std::remove_cvref_t<P>;
        info_.operations.push_back({name, [fn](Component& c, const Arg& a) {
                                        (static_cast<T&>(c).*fn)(detail::convertArg<Param>(a));
                                    }});
        return *this;
    }
    // Takes over the fields and operations of an already registered base class.
    template <class B>
    ClassBuilder& base();

private:
    // Gives the field just added its typed write when it holds a float or a colour; `set`
    // takes (Component&, const F&, LoadContext&).
    template <class F, class Set>
    void typedWrite(Set set) {
        FieldInfo& f = info_.fields.back();
        if constexpr (std::is_same_v<F, float>)
            f.setFloat = [set](Component& c, float v, LoadContext& ctx) { set(c, v, ctx); };
        else if constexpr (std::is_same_v<F, Color>)
            f.setColor = [set](Component& c, Color v, LoadContext& ctx) { set(c, v, ctx); };
    }
    template <class F>
    static void check(const F& value, LoadContext& ctx, FieldRule<F> rule) {
        if (!rule.accepts(value))
            ctx.fail(std::string("expected ") + rule.expected + ", got " + jsonExcerpt(FieldCodec<F>::dump(value)));
    }

    ClassInfo& info_;
    const TypeRegistry& registry_;
};

class TypeRegistry {
public:
    template <class T>
    ClassInfo& add(std::string name) {
        auto info = std::make_unique<ClassInfo>();
        info->name = std::move(name);
        info->type = std::type_index(typeid(T));
        if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::unique_ptr<Component>(new T()); };
        ClassBuilder<T> builder(*info, *this);
        if constexpr (requires { T::reflect(builder); }) T::reflect(builder);
        ClassInfo& ref = *info;
        byType_[ref.type] = &ref;
        byName_[ref.name] = std::move(info);
        return ref;
    }
    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    template <class T>
    const ClassInfo* find() const {
        return find(std::type_index(typeid(T)));
    }
    // Makes a component by class name; null for an unknown name.
    std::unique_ptr<Component> create(std::string_view name) const;
    // Attaches class info to a component made in code, so logs and dumps name it.
    void describe(Component& c) const;
    // Calls `operation` on every component of `object` that has it, in component order;
    // returns how many calls ran to the end. A call that throws (also for an argument of the
    // wrong kind) is logged with the class, object and operation, and the others still run.
    int invoke(GameObject& object, std::string_view operation, const Arg& arg) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
    std::map<std::type_index, ClassInfo*> byType_;
};

template <class T>
template <class B>
ClassBuilder<T>& ClassBuilder<T>::base() {
    static_assert(std::is_base_of_v<B, T>);
    const ClassInfo* b = registry_.template find<B>();
    if (!b) throw std::logic_error("base class of '" + info_.name + "' must be registered first");
    // The base's accessors take a Component&; a T is one, so they apply unchanged.
    info_.fields.insert(info_.fields.begin(), b->fields.begin(), b->fields.end());
    info_.operations.insert(info_.operations.begin(), b->operations.begin(), b->operations.end());
    return *this;
}

}  // namespace bm
