/*
 * Turns binding JSON into lists of SDL key and pad codes, and lays the user's set over the shipped
 * one. load reads each file and passes it to parse, which checks the fields and has readAxis and
 * readButton translate the names through SDL. The helpers report a mistake by throwing, and parse
 * turns that into one error text, so a file is taken whole or not at all. Both files go through
 * the same checks, but only a failure of the shipped one makes load fail.
 */
#include "app/sdl/input_bindings.h"
#include "core/data/read_json_file.h"

#include <algorithm>
#include <cstdlib>

#include "core/data/read_json_file.h"
#include "core/log/log.h"
#include "core/data/json_limits.h"
#include "core/settings/user_settings.h"

namespace bm {

namespace {

using Json = nlohmann::json;

// Thrown by the helpers below and caught in parse, so it does not leave this code. `field` is the
// dotted path to the mistake, such as axes.Horizontal.negative[1], and is empty for the top-level
// value.
struct FieldError {
    std::string field;
    std::string message;
};

std::optional<Json> readJson(const std::filesystem::path& file, std::string& error) {
    Json j;
    if (!readJsonFile(file, j, error)) return std::nullopt;
    return j;
}

// Refuses any key not in `allowed`, so a misspelt field is reported instead of silently leaving a
// control unbound. At the top level `where` is empty and the key stands alone in the path, without
// a leading dot.
void onlyFields(const Json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) throw FieldError{where, "expected an object, got " + jsonExcerpt(j)};
    for (auto& [key, value] : j.items()) {
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) throw FieldError{where.empty() ? key : where + "." + key, "unknown field"};
    }
}

// A list of names, each turned into its SDL value by `lookup`, which gives `unknown` for a
// name SDL does not know; `what` is one entry's kind in the errors ("key", "pad button").
template <class T, class Lookup>
std::vector<T> namedValues(const Json& j, const std::string& field, const std::string& what, Lookup lookup, T unknown) {
    if (!j.is_array()) throw FieldError{field, "expected a list of " + what + " names, got " + jsonExcerpt(j)};
    std::vector<T> out;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string f = field + "[" + std::to_string(i) + "]";
        if (!j[i].is_string()) throw FieldError{f, "expected a " + what + " name, got " + jsonExcerpt(j[i])};
        const std::string name = j[i].get<std::string>();
        // SDL's lookups do not fail loudly: a name they do not know comes back as the `unknown`
        // value, which must therefore be tested before the result is stored.
        const T value = lookup(name.c_str());
        if (value == unknown) throw FieldError{f, "unknown " + what + " '" + textExcerpt(name) + "'"};
        out.push_back(value);
    }
    return out;
}

std::vector<SDL_Keycode> keys(const Json& j, const std::string& field) {
    // The type is spelled out because SDLK_UNKNOWN is an enum constant while SDL_GetKeyFromName
    // returns the integer type SDL_Keycode; deduced from the constant, T would be the wrong type.
    return namedValues<SDL_Keycode>(j, field, "key", SDL_GetKeyFromName, SDLK_UNKNOWN);
}

std::vector<SDL_GameControllerButton> padButtons(const Json& j, const std::string& field) {
    return namedValues(j, field, "pad button", SDL_GameControllerGetButtonFromString, SDL_CONTROLLER_BUTTON_INVALID);
}

InputBindings::Axis readAxis(const std::string& name, const Json& j) {
    const std::string where = "axes." + name;
    onlyFields(j, where, {"negative", "positive", "padAxis", "padNegative", "padPositive"});
    InputBindings::Axis a;
    a.name = name;
    if (j.contains("negative")) a.negative = keys(j["negative"], where + ".negative");
    if (j.contains("positive")) a.positive = keys(j["positive"], where + ".positive");
    if (j.contains("padNegative")) a.padNegative = padButtons(j["padNegative"], where + ".padNegative");
    if (j.contains("padPositive")) a.padPositive = padButtons(j["padPositive"], where + ".padPositive");
    if (j.contains("padAxis")) {
        const Json& v = j["padAxis"];
        if (!v.is_string()) throw FieldError{where + ".padAxis", "expected a pad axis name, got " + jsonExcerpt(v)};
        std::string axisName = v.get<std::string>();
        // The sign is ours, not SDL's, so it is cut off before the lookup: "-lefty" becomes
        // "lefty" with padAxisInverted set.
        if (!axisName.empty() && axisName[0] == '-') {
            a.padAxisInverted = true;
            axisName.erase(0, 1);
        }
        a.padAxis = SDL_GameControllerGetAxisFromString(axisName.c_str());
        // The message quotes the JSON value rather than axisName, which has lost its leading '-'
        // by now.
        if (a.padAxis == SDL_CONTROLLER_AXIS_INVALID)
            throw FieldError{where + ".padAxis", "unknown pad axis '" + textExcerpt(v.get<std::string>()) + "'"};
    }
    return a;
}

// The user's entries replace the shipped ones of the same name; new names are added.
template <class Entry>
void overlay(std::vector<Entry>& shipped, const std::vector<Entry>& mine) {
    // An entry is replaced whole, not field by field: a user's "Jump" that lists only keys drops
    // the shipped pad buttons for Jump.
    for (const Entry& m : mine) {
        auto it = std::find_if(shipped.begin(), shipped.end(), [&](const Entry& s) { return s.name == m.name; });
        if (it != shipped.end())
            *it = m;
        else
            shipped.push_back(m);
    }
}

InputBindings::Button readButton(const std::string& name, const Json& j) {
    const std::string where = "buttons." + name;
    onlyFields(j, where, {"keys", "pad"});
    InputBindings::Button b;
    b.name = name;
    if (j.contains("keys")) b.keys = keys(j["keys"], where + ".keys");
    if (j.contains("pad")) b.pad = padButtons(j["pad"], where + ".pad");
    return b;
}

}  // namespace

std::optional<InputBindings> InputBindings::parse(const Json& j, const std::string& file, std::string& error) {
    InputBindings out;
    try {
        onlyFields(j, "", {"deadZone", "axes", "buttons"});
        if (j.contains("deadZone")) {
            const Json& v = j["deadZone"];
            // The type is tested first, so jsonFloat sees only numbers. 0 is accepted and 1 is
            // not.
            if (!v.is_number() || jsonFloat(v) < 0.0f || jsonFloat(v) >= 1.0f)
                throw FieldError{"deadZone", "expected a number from 0 up to (not including) 1, got " + jsonExcerpt(v)};
            out.deadZone = jsonFloat(v);
        }
        if (j.contains("axes")) {
            if (!j["axes"].is_object()) throw FieldError{"axes", "expected an object of axis name: binding"};
            for (auto& [name, value] : j["axes"].items()) out.axes.push_back(readAxis(name, value));
        }
        if (j.contains("buttons")) {
            if (!j["buttons"].is_object()) throw FieldError{"buttons", "expected an object of button name: binding"};
            for (auto& [name, value] : j["buttons"].items()) out.buttons.push_back(readButton(name, value));
        }
    } catch (const FieldError& e) {
        // An empty field path leaves the field part out. A bad key name would read: file: input
        // bindings, field "buttons.Jump.keys[0]": unknown key 'Spacee'.
        error = file + ": input bindings" + (e.field.empty() ? "" : ", field \"" + textExcerpt(e.field) + "\"") + ": " + e.message;
        return std::nullopt;
    }
    return out;
}

std::filesystem::path InputBindings::userFile() {
    const auto folder = UserSettings::defaultFolder();
    return folder.empty() ? folder : folder / "input_bindings.json";
}

std::optional<InputBindings> InputBindings::load(const std::filesystem::path& contentRoot, Log& log,
                                                 std::string& error) {
    const auto contentFile = contentRoot / "input_bindings.json";
    const auto shippedJson = readJson(contentFile, error);
    // When reading fails, parse is skipped, so `error` still holds the reader's message.
    auto shipped = shippedJson ? parse(*shippedJson, contentFile.string(), error) : std::nullopt;
    if (!shipped) return std::nullopt;
    InputBindings result = std::move(*shipped);

    const auto user = userFile();
    std::error_code ec;
    // With the error code given, exists does not throw; a path that cannot be checked counts as
    // having no user file.
    if (user.empty() || !std::filesystem::exists(user, ec)) return result;
    // Kept apart from the caller's `error`, because a bad user file is only a warning and load
    // still succeeds.
    std::string userError;
    auto j = readJson(user, userError);
    std::optional<InputBindings> mine = j ? parse(*j, user.string(), userError) : std::nullopt;
    if (!mine) {
        log.warning(userError + "; using the default bindings");
        return result;
    }
    // The JSON is asked, not `mine`: without the field, mine->deadZone holds the built-in 0.25 and
    // would overwrite a different shipped value.
    if (j->contains("deadZone")) result.deadZone = mine->deadZone;
    overlay(result.axes, mine->axes);
    overlay(result.buttons, mine->buttons);
    log.info("input bindings: " + user.string() + " applied over the defaults");
    return result;
}

// Null when no axis has the name. The pointer leads into `axes`, so adding or removing entries can
// leave it dangling.
const InputBindings::Axis* InputBindings::axis(const std::string& name) const {
    for (auto& a : axes)
        if (a.name == name) return &a;
    return nullptr;
}

const InputBindings::Button* InputBindings::button(const std::string& name) const {
    for (auto& b : buttons)
        if (b.name == name) return &b;
    return nullptr;
}

}  // namespace bm
