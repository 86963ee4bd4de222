#pragma once
// The player's own settings: sound volumes, full screen and the comfort
// settings. They live in settings.json in the user's config folder, beside the
// input bindings, never in the settings store (which holds the game's progress
// only). The file is small JSON; every key is optional:
//
//   {"musicVolume": 80, "effectsVolume": 100, "voicesVolume": 100,
//    "fullScreen": true, "screenShake": 50, "flashes": false}
//
// Volumes and the shake are whole percentages 0..100; the shake scales every
// camera shake the game asks for, 0 turning it off. With `flashes` off the
// hurt and pick-up flashes give way to gentler cues.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/audio/audio_bus.h"

namespace bm {

struct UserSettings {
    static constexpr const char* kFileName = "settings.json";
    static constexpr int kMaxPercent = 100;

    int musicVolume = 100;    // percent
    int effectsVolume = 100;  // percent
    int voicesVolume = 100;   // percent
    bool fullScreen = true;   // the game's own screen mode; off keeps it in a window
    int screenShake = 100;    // percent of the shake the game asks for
    bool flashes = true;

    bool operator==(const UserSettings&) const = default;

    int volume(AudioBus bus) const;
    // Kept within 0..100.
    void setVolume(AudioBus bus, int percent);

    // The settings in `text`; nothing on a mistake, with `error` naming `file`, the line and
    // column, and the field ("settings.json: line 2, column 3: field \"musicVolume\": ...").
    static std::optional<UserSettings> parse(std::string_view text, const std::string& file, std::string& error);
    // Every setting, one per line.
    std::string toText() const;

    // $XDG_CONFIG_HOME/brindlemoor, else ~/.config/brindlemoor; empty when no home is known.
    static std::filesystem::path defaultFolder();
};

}  // namespace bm
