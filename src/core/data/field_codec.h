/*
 * Converts single field values between JSON and C++ types, with the codec chosen at compile time
 * from the field's type. Each load() tests the JSON kind and range and calls ctx.fail() on a
 * mismatch; that call throws, so a value is returned only when it fits. The list and
 * component-reference codecs build on the codecs of other types, and references and assets are
 * looked up through the LoadContext. Each dump() goes the other way and needs no context.
 */
#pragma once
// How a field type is read from content JSON and written to the dump. One
// specialisation per type; registering a field picks its codec by type.
#include <cstdint>
#include <limits>
#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/data/asset_library.h"
#include "core/data/load_context.h"
#include "core/math/vec2.h"
#include "core/scene/game_object.h"
#include "core/scene/ref.h"
#include "core/data/json_limits.h"

namespace bm {

using Json = nlohmann::json;

// Declared but not defined, so a field of a type with no specialisation does not compile. The
// second parameter carries the enable_if conditions that select whole families of types, such as
// components and enums.
template <class T, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
    static constexpr const char* kType = "bool";
    static bool load(const Json& j, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.fail("expected a bool, got " + jsonExcerpt(j));
        return j.get<bool>();
    }
    static Json dump(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
    static constexpr const char* kType = "int";
    // The parser stores 5 as unsigned and -5 as signed, so each kind has its own range test:
    // 2147483647 passes, 2147483648 does not. A number written 2.0 is a float to the library and
    // is refused.
    static int load(const Json& j, LoadContext& ctx) {
        // Whole numbers beyond an int would wrap silently; they are errors instead.
        bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max())
                    : j.is_number_integer() ? j.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                                  j.get<int64_t>() <= std::numeric_limits<int>::max()
                                            : false;
        if (!fits) ctx.fail("expected an int, got " + jsonExcerpt(j));
        return j.get<int>();
    }
    static Json dump(int v) { return v; }
};

// 64-bit whole numbers, such as video frame counters.
template <>
struct FieldCodec<std::int64_t> {
    static constexpr const char* kType = "64-bit int";
    static std::int64_t load(const Json& j, LoadContext& ctx) {
        if (!j.is_number_integer()) ctx.fail("expected a whole number, got " + jsonExcerpt(j));
        // is_number_integer() also holds for unsigned values, so those above INT64_MAX, such as
        // 9223372036854775808, need this test or they would turn negative in the conversion.
        if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
            ctx.fail("number too large: " + jsonExcerpt(j));
        return j.get<std::int64_t>();
    }
    static Json dump(std::int64_t v) { return v; }
};

template <>
struct FieldCodec<std::uint64_t> {
    static constexpr const char* kType = "64-bit unsigned int";
    static std::uint64_t load(const Json& j, LoadContext& ctx) {
        // The signed value is read only when the number is not stored as unsigned, since a large
        // unsigned one could look negative there. So 0 and 18446744073709551615 pass, while -1 and
        // 1.5 are refused.
        if (!j.is_number_integer() || (!j.is_number_unsigned() && j.get<std::int64_t>() < 0))
            ctx.fail("expected a whole number from 0, got " + jsonExcerpt(j));
        return j.get<std::uint64_t>();
    }
    static Json dump(std::uint64_t v) { return v; }
};

template <>
struct FieldCodec<float> {
    static constexpr const char* kType = "float";
    static float load(const Json& j, LoadContext& ctx) {
        if (!j.is_number()) ctx.fail("expected a number, got " + jsonExcerpt(j));
        // Kept apart from the test above so that the error tells a wrong kind, such as "fast",
        // from a number out of range, such as 1e39.
        if (!isFloatNumber(j)) ctx.fail("expected a number within ±3.4e38, got " + jsonExcerpt(j));
        return jsonFloat(j);
    }
    static Json dump(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* kType = "string";
    static std::string load(const Json& j, LoadContext& ctx) {
        if (!j.is_string()) ctx.fail("expected a string, got " + jsonExcerpt(j));
        return j.get<std::string>();
    }
    static Json dump(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
    static constexpr const char* kType = "vector";
    static Vec2 load(const Json& j, LoadContext& ctx) {
        if (j.is_array() && j.size() == 2 && isFloatNumber(j[0]) && isFloatNumber(j[1]))
            return {jsonFloat(j[0]), jsonFloat(j[1])};
        ctx.fail("expected [x, y], got " + jsonExcerpt(j));
    }
    static Json dump(Vec2 v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Color> {
    static constexpr const char* kType = "colour";
    static Color load(const Json& j, LoadContext& ctx);
    static Json dump(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }
};

// References to objects of the same scene or template: {"ref": "id"}, or null.
template <>
struct FieldCodec<Ref<GameObject>> {
    static constexpr const char* kType = "object reference";
    // Shared with the component codec below. Null JSON is the one input that yields nullptr; an id
    // not in ctx.ids is an error, so the objects it can name must be created before this runs.
    static GameObject* resolve(const Json& j, LoadContext& ctx) {
        if (j.is_null()) return nullptr;
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
            ctx.fail("expected {\"ref\": \"id\"} or null, got " + jsonExcerpt(j));
        std::string id = j["ref"].get<std::string>();
        GameObject* o = ctx.findId(id);
        if (!o) ctx.fail("dangling reference to '" + id + "'");
        return o;
    }
    static Ref<GameObject> load(const Json& j, LoadContext& ctx) { return Ref<GameObject>(resolve(j, ctx)); }
    // Writes the target's path as a plain string, not the {"ref": ...} form that load() reads.
    static Json dump(const Ref<GameObject>& r) { return r ? Json(r->path()) : Json(nullptr); }
};

// A component reference names an object; the first component of the field's type on it is taken.
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr const char* kType = "component reference";
    static Ref<C> load(const Json& j, LoadContext& ctx) {
        GameObject* o = FieldCodec<Ref<GameObject>>::resolve(j, ctx);
        if (!o) return {};
        // An object without the component is an error, while a null reference gives an empty Ref.
        // resolve() has already checked that j["ref"] is a string, so the message can quote it.
        C* c = o->getComponent<C>();
        if (!c) ctx.fail("object '" + j["ref"].get<std::string>() + "' has no component of the referenced type");
        return Ref<C>(c);
    }
    static Json dump(const Ref<C>& r) { return r ? Json(r->gameObject().path()) : Json(nullptr); }
};

// Assets by name, looked up in the asset index.
template <class A>
struct FieldCodec<std::shared_ptr<const A>> {
    static constexpr const char* kType = "asset name";
    static std::shared_ptr<const A> load(const Json& j, LoadContext& ctx) {
        if (j.is_null()) return nullptr;
        if (!j.is_string()) ctx.fail("expected an asset name, got " + jsonExcerpt(j));
        std::string error;
        auto asset = ctx.assets.get<A>(j.get<std::string>(), error);
        if (!asset) ctx.fail(error);
        return asset;
    }
    static Json dump(const std::shared_ptr<const A>& a) {
        if (!a) return nullptr;
        // The name may be a method or a data member, as in ObjectTemplate; the branch not taken is
        // discarded, so A needs just one of the two.
        if constexpr (requires { a->name(); }) return a->name();
        else return a->name;
    }
};

// Enums are names in content. A type lists its names once by specialising EnumNames:
//   template <> struct EnumNames<FillMethod> {
//       static constexpr const char* kType = "fill method";
//       static constexpr std::array<std::pair<FillMethod, const char*>, 3> kNames{{...}};
//   };
template <class E>
struct EnumNames;

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kType = EnumNames<E>::kType;
    static E load(const Json& j, LoadContext& ctx) {
        if (j.is_string())
            for (auto& [value, name] : EnumNames<E>::kNames)
                if (j.get_ref<const std::string&>() == name) return value;
        // Reached when no name matched or the value is not a string. Three names come out as "a",
        // "b" or "c": the last is joined with " or ", the one before it with a comma.
        std::string expected;
        const auto& names = EnumNames<E>::kNames;
        for (size_t i = 0; i < names.size(); ++i) {
            if (i > 0) expected += i + 1 == names.size() ? " or " : ", ";
            expected += std::string("\"") + names[i].second + "\"";
        }
        ctx.fail("expected " + expected + ", got " + jsonExcerpt(j));
    }
    static Json dump(E e) {
        for (auto& [value, name] : EnumNames<E>::kNames)
            if (value == e) return name;
        // A value with no entry in kNames is written as null.
        return nullptr;
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static constexpr const char* kType = "list";
    static std::vector<E> load(const Json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.fail("expected a list, got " + jsonExcerpt(j));
        std::vector<E> out;
        // One bad element throws out of the loop, so a list loads whole or not at all; an empty
        // list gives an empty vector.
        for (const auto& item : j) out.push_back(FieldCodec<E>::load(item, ctx));
        return out;
    }
    static Json dump(const std::vector<E>& v) {
        Json out = Json::array();
        for (const auto& item : v) out.push_back(FieldCodec<E>::dump(item));
        return out;
    }
};

}  // namespace bm
