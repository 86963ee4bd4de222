#pragma once
// An operation bound in content to a widget event (a button's click, a
// slider's change, a video's end):
//   {"target": {"ref": "id"}, "operation": "Name", "argument": value}
// Calling it runs the named public operation on every component of the target
// object that has one, through the type registry. The argument is a bool, an
// int, a float, a string, an object reference {"ref": "id"}, or absent.
// "SetActive" with a bool also works on any object whose components have no
// operation of that name: it switches the object on or off (a pause button
// showing its panel needs no behaviour of its own).
//
// The target and the operation are checked when the content is loaded. At run
// time a missing target, an operation no component has, a wrong argument or an
// error inside the operation is logged and the next binding still runs.
#include <string>
#include <vector>

#include "core/data/field_codec.h"
#include "core/data/type_registry.h"

namespace bm {

class Engine;

struct BoundOperation {
    static constexpr const char* kSetActive = "SetActive";

    Ref<GameObject> target;
    std::string operation;
    Arg argument;  // std::monostate when the binding has none

    // `caller` names the widget in log lines; `value` stands in for a missing argument.
    void call(Engine& engine, const std::string& caller, const Arg& value = {}) const;
    static void callAll(Engine& engine, const std::vector<BoundOperation>& bindings, const std::string& caller,
                        const Arg& value = {});
};

template <>
struct FieldCodec<BoundOperation> {
    static constexpr const char* kType = "bound operation";
    static BoundOperation load(const Json& j, LoadContext& ctx);
    static Json dump(const BoundOperation& b);
};

}  // namespace bm
