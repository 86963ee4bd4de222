#pragma once
// Which keys and game-pad controls feed which input names. Read from
// content/input_bindings.json; a user file (input_bindings.json in
// $XDG_CONFIG_HOME/brindlemoor, else ~/.config/brindlemoor) replaces whole
// entries of it: an axis or button it names, or the dead zone. A user file with
// a mistake is reported in one log line and ignored.
//
//   {"deadZone": 0.25,
//    "axes": {"Horizontal": {"negative": ["Left", "A"], "positive": ["Right", "D"],
//                            "padAxis": "leftx", "padNegative": ["dpleft"], "padPositive": ["dpright"]}},
//    "buttons": {"Jump": {"keys": ["Space"], "pad": ["a"]}}}
//
// Key names are SDL's ("Left", "Return", "Space", "A"); pad names are SDL's
// game-controller names ("a", "start", "dpleft"; axes "leftx", "lefty", a
// leading '-' turns one round, so "-lefty" is up).
#include <SDL.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace bm {

class Log;

class InputBindings {
public:
    struct Axis {
        std::string name;
        std::vector<SDL_Keycode> negative;
        std::vector<SDL_Keycode> positive;
        SDL_GameControllerAxis padAxis = SDL_CONTROLLER_AXIS_INVALID;
        bool padAxisInverted = false;
        std::vector<SDL_GameControllerButton> padNegative;
        std::vector<SDL_GameControllerButton> padPositive;
    };
    struct Button {
        std::string name;
        std::vector<SDL_Keycode> keys;
        std::vector<SDL_GameControllerButton> pad;
    };

    float deadZone = 0.25f;  // stick deflection (0..1) read as rest
    std::vector<Axis> axes;
    std::vector<Button> buttons;

    // Nothing, with an error naming `file` and the field, when the JSON is not a valid binding set.
    static std::optional<InputBindings> parse(const nlohmann::json& j, const std::string& file, std::string& error);
    // The content bindings with the user's file over them. A missing or broken shipped file
    // gives nothing and `error` (the game must not start without its controls); a bad user
    // file is logged in one line and the shipped bindings are used.
    static std::optional<InputBindings> load(const std::filesystem::path& contentRoot, Log& log, std::string& error);
    // The user's file, whether it exists or not; empty when no home folder is known.
    static std::filesystem::path userFile();

    const Axis* axis(const std::string& name) const;
    const Button* button(const std::string& name) const;
};

}  // namespace bm
