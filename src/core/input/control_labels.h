#pragma once
// What a prompt calls a control: the name printed on the key or on the pad's
// button that the player would press for an input name ("E", "Jump"), for the
// device in use. Pads name their face buttons differently, by position: the
// bottom one is A on an Xbox-style pad and Cross on a PlayStation-style one.
// The front end writes which keys and pad buttons each input name is bound to
// (SDL's names: keys "E", "Space", "Return"; pad buttons "a", "b", "start").
//
//   device in use            label of an input bound to keys ["E"], pad ["b", "y"]
//   keyboard (or no pad)     "E"
//   Xbox-style pad           "B"
//   PlayStation-style pad    "Circle"
//   touch screen             "Talk" (the on-screen button that presses it, when there is one)
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/input/input_devices.h"

namespace bm {

class ControlLabels {
public:
    struct Binding {
        std::vector<std::string> keys;        // keyboard key names, the first one is shown
        std::vector<std::string> padButtons;  // game-pad button names, the first one is shown
        std::string onScreen{};               // the on-screen control's label; empty: none presses it
    };

    void bind(std::string_view inputName, Binding binding);
    const Binding* binding(std::string_view inputName) const;

    // The label of `inputName` on `device`: its first pad button when a pad is in use and
    // the name has one, its on-screen control while touch is in use and one presses it, else
    // its first key; the input name itself when nothing is bound.
    std::string label(std::string_view inputName, const InputDevices::InUse& device) const;

    // How a pad of `style` names one of its buttons (unknown names are shown as given).
    static std::string padButtonLabel(std::string_view button, PadStyle style);
    // How a key is shown: SDL's name, with the few that players know by another word.
    static std::string keyLabel(std::string_view key);

private:
    std::map<std::string, Binding, std::less<>> bindings_;
};

}  // namespace bm
