/*
 * Reads and writes the player's settings as JSON text and finds the folder they belong in. One
 * table ties each key to its field, and both parse and toText work from it, so the two agree on
 * names. Reading is strict and yields either a complete set or an error, whereas setVolume clamps
 * what it is given.
 */
#include "core/settings/user_settings.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/data/json_limits.h"
#include "core/data/read_json_file.h"

namespace bm {

namespace {

using Json = nlohmann::json;

// Every key of the file, with where its value goes; one of the two pointers is set.
struct Key {
    const char* name;
    int UserSettings::*percent;
    // Tested first by parse and toText; when it is null they use percent without a further check.
    bool UserSettings::*flag;
};

// The row order is also the order in which toText writes. A new setting needs a row here and a
// matching array size: too large a size would leave a row with null pointers.
constexpr std::array<Key, 6> kKeys{{
    {"musicVolume", &UserSettings::musicVolume, nullptr},
    {"effectsVolume", &UserSettings::effectsVolume, nullptr},
    {"voicesVolume", &UserSettings::voicesVolume, nullptr},
    {"fullScreen", nullptr, &UserSettings::fullScreen},
    {"screenShake", &UserSettings::screenShake, nullptr},
    {"flashes", nullptr, &UserSettings::flashes},
}};

// "line L, column C" of the first mention of `"key"` in the text: nlohmann keeps no places
// for values, and each key appears once in a file the game or a person wrote.
std::string placeOf(std::string_view text, const std::string& key) {
    // The quotes are part of the search, so a key is not found inside a longer one.
    const std::string quoted = "\"" + key + "\"";
    const size_t at = text.find(quoted);
    // A key spelled with escapes in the file does not match its decoded name and gets this
    // fallback place.
    if (at == std::string_view::npos) return "line 1, column 1";
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < at; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

int clampPercent(int percent) { return std::clamp(percent, 0, UserSettings::kMaxPercent); }

}  // namespace

int UserSettings::volume(AudioBus bus) const {
    switch (bus) {
        case AudioBus::Music:
            return musicVolume;
        case AudioBus::Voices:
            return voicesVolume;
        case AudioBus::Effects:
            break;
    }
    return effectsVolume;
}

void UserSettings::setVolume(AudioBus bus, int percent) {
    // A bus that is neither Music nor Voices falls to effects, the same as in volume().
    int& slot = bus == AudioBus::Music ? musicVolume : bus == AudioBus::Voices ? voicesVolume : effectsVolume;
    slot = clampPercent(percent);
}

std::optional<UserSettings> UserSettings::parse(std::string_view text, const std::string& file, std::string& error) {
    Json j;
    if (!parseJsonText(text, file, j, error)) return std::nullopt;
    auto fail = [&](const std::string& key, const std::string& what) {
        error = file + ": " + placeOf(text, key) + ": field \"" + textExcerpt(key) + "\": " + what;
        return std::nullopt;
    };
    if (!j.is_object()) {
        error = file + ": line 1, column 1: expected an object of settings, got " + jsonExcerpt(j);
        return std::nullopt;
    }
    // Starts from the defaults, so a key absent from the file keeps its default value. The first
    // bad field gives up the whole set, including fields already read.
    UserSettings out;
    // Named references, not a structured binding: clang before 16 cannot capture one in a lambda.
    for (const auto& item : j.items()) {
        const std::string& name = item.key();
        const auto& value = item.value();
        auto key = std::find_if(kKeys.begin(), kKeys.end(), [&](const Key& k) { return name == k.name; });
        if (key == kKeys.end()) return fail(name, "unknown setting");
        if (key->flag) {
            if (!value.is_boolean()) return fail(name, "expected true or false, got " + jsonExcerpt(value));
            out.*(key->flag) = value.get<bool>();
            continue;
        }
        // The type test comes first because get would throw on a string. Checking as long long
        // keeps 4294967297 from being narrowed to 1 and accepted; 80.0 is refused too, as it is
        // not stored as an integer.
        if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > kMaxPercent)
            return fail(name, "expected a whole percentage from 0 to 100, got " + jsonExcerpt(value));
        out.*(key->percent) = static_cast<int>(value.get<long long>());
    }
    return out;
}

std::string UserSettings::toText() const {
    std::string text = "{\n";
    for (size_t i = 0; i < kKeys.size(); ++i) {
        const Key& k = kKeys[i];
        const std::string value = k.flag ? (this->*(k.flag) ? "true" : "false") : std::to_string(this->*(k.percent));
        // The comma follows each row but the last, as JSON allows no trailing one.
        text += "  \"" + std::string(k.name) + "\": " + value + (i + 1 < kKeys.size() ? ",\n" : "\n");
    }
    return text + "}\n";
}

std::filesystem::path UserSettings::defaultFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An empty or relative value counts as unset, and the search goes on to HOME.
    if (config && *config && std::filesystem::path(config).is_absolute())
        return std::filesystem::path(config) / "brindlemoor";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".config" / "brindlemoor";
    return {};
}

}  // namespace bm
