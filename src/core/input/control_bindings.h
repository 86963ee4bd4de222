#pragma once
// The controls a player can rebind in the game, one per row of the controls
// table: which keyboard keys and which pad buttons do each action. They are
// kept in the bindings files the front end reads (content/input_bindings.json,
// with the user's input_bindings.json over it, format in
// docs/content-format.md); an action feeds one or more entries of those files
// (Jump is both "Jump" and "Space"; Move left is the negative side of
// "Horizontal" and of "HorizontalDirection"), and all of them change together.
// Key and button names are the front end's own (SDL's: "Space", "K", "a",
// "start"); the engine only stores and compares them.
//
// Rebinding: beginCapture(action, device) waits for the next key or pad
// button, which the front end hands over with offer(). The new name replaces
// the action's names on that device. A name another action already has is
// taken from it; if that leaves it with none, it gets the names the rebound
// action had (a swap), so no action is ever left without a key. Escape (for
// the keyboard) and the pad's "back" cancel a capture, except when Pause
// itself is being bound; F11 is the front end's full-screen key and is
// refused. Every change is written at once, atomically, to the user's file;
// entries of that file that are no rebindable action are kept as they are.
// resetDefaults() takes every rebindable entry out of the user's file.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/engine_system.h"
#include "core/input/input_devices.h"

namespace bm {

class Log;

class ControlBindings : public EngineSystem {
public:
    enum class Device { Keyboard, Pad };
    // One place in the bindings file: a button's list, or one side of an axis.
    struct Slot {
        const char* entry;
        bool axis = false;
        bool positive = false;
    };
    struct Action {
        const char* name;  // as the controls table shows it
        std::vector<Slot> slots;
    };
    struct Capture {
        size_t action;
        Device device;
    };

    static constexpr const char* kFileName = "input_bindings.json";
    static const std::vector<Action>& actions();
    // The name a player reads for a key or pad button ("Space", "Esc"; "A" or "Cross" by the
    // pad's style), as the prompts show it (ControlLabels).
    static std::string label(Device device, const std::string& name, PadStyle style = PadStyle::Xbox);

    // `folder` holds the user's file; empty keeps changes in memory only.
    ControlBindings(Log& log, std::filesystem::path folder);

    // Reads the shipped bindings and the user's file. Never fails the run: the front end,
    // which plays the bindings, reports a broken file; without shipped bindings nothing is
    // bound here.
    bool loadContent(const std::filesystem::path& contentRoot, std::string& error) override;

    // The names that do `action` on `device`, in order.
    std::vector<std::string> bound(size_t action, Device device) const;
    // Gives `action` the one name `name` on `device` (see above); false when nothing changed.
    bool assign(size_t action, Device device, const std::string& name);
    void resetDefaults();

    void beginCapture(size_t action, Device device);
    void cancelCapture();
    const std::optional<Capture>& capture() const { return capture_; }
    // From the front end: a key (or pad button) went down during a capture. True when the
    // capture took it (it is then not played as input).
    bool offer(Device device, const std::string& name);

    // What the last change, refusal or cancel did, for the panel to show; empty at first.
    const std::string& message() const { return message_; }
    // Bumped by every change of the bindings, so the front end knows to reload them.
    uint64_t version() const { return version_; }
    const std::filesystem::path& userFile() const { return userFile_; }

    void dump(nlohmann::json& root) const override;

private:
    nlohmann::json& userEntry(const Slot& slot);
    void setNames(size_t action, Device device, const std::vector<std::string>& names);
    void rebuild();
    void save();

    Log& log_;
    std::filesystem::path userFile_;
    nlohmann::json shipped_ = nlohmann::json::object();
    nlohmann::json user_ = nlohmann::json::object();
    nlohmann::json effective_ = nlohmann::json::object();  // shipped_ with user_'s entries over it
    bool userFileBroken_ = false;
    std::optional<Capture> capture_;
    std::string message_;
    uint64_t version_ = 0;
};

}  // namespace bm
