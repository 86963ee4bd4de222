/*
 * Turns an input name into the text printed on the control that triggers it. bind() stores what
 * each input name is bound to, and label() picks one control by the device in use, then passes its
 * name through padButtonLabel() or keyLabel(). Each lookup that finds nothing falls back to the
 * name it was given, so a prompt still has text.
 */
#include "core/input/control_labels.h"

#include <array>

namespace bm {

namespace {

// The columns are indexed by the numeric value of PadStyle, so their order must match that enum.
struct PadNames {
    std::string_view button;
    // As printed on the pad, by PadStyle: Xbox, PlayStation, Nintendo, unknown.
    std::array<std::string_view, 4> labels;
};

// SDL reports buttons by position for Xbox and PlayStation pads ("a" is the bottom face
// button) and by the printed letter for Nintendo ones.
constexpr std::array<PadNames, 15> kPadNames{{
    {"a", {"A", "Cross", "A", "A"}},
    {"b", {"B", "Circle", "B", "B"}},
    {"x", {"X", "Square", "X", "X"}},
    {"y", {"Y", "Triangle", "Y", "Y"}},
    {"start", {"Menu", "Options", "+", "Start"}},
    {"back", {"View", "Share", "-", "Back"}},
    {"guide", {"Xbox", "PS", "Home", "Guide"}},
    {"leftshoulder", {"LB", "L1", "L", "LB"}},
    {"rightshoulder", {"RB", "R1", "R", "RB"}},
    {"leftstick", {"LS", "L3", "Left stick", "LS"}},
    {"rightstick", {"RS", "R3", "Right stick", "RS"}},
    {"dpup", {"Up", "Up", "Up", "Up"}},
    {"dpdown", {"Down", "Down", "Down", "Down"}},
    {"dpleft", {"Left", "Left", "Left", "Left"}},
    {"dpright", {"Right", "Right", "Right", "Right"}},
}};

}  // namespace

// A second call for the same name replaces the whole binding, its key and pad lists included.
void ControlLabels::bind(std::string_view inputName, Binding binding) {
    bindings_.insert_or_assign(std::string(inputName), std::move(binding));
}

const ControlLabels::Binding* ControlLabels::binding(std::string_view inputName) const {
    auto it = bindings_.find(inputName);
    return it == bindings_.end() ? nullptr : &it->second;
}

std::string ControlLabels::label(std::string_view inputName, const InputDevices::InUse& device) const {
    const Binding* b = binding(inputName);
    if (!b) return std::string(inputName);
    // Being in use is not enough: a pad with no button for this input falls through to the next
    // choice. With keys ["Return"] and no pad buttons, a pad player reads "Enter".
    if (device.pad && !b->padButtons.empty()) return padButtonLabel(b->padButtons.front(), device.style);
    if (device.touch && !b->onScreen.empty()) return b->onScreen;
    if (!b->keys.empty()) return keyLabel(b->keys.front());
    return std::string(inputName);
}

std::string ControlLabels::padButtonLabel(std::string_view button, PadStyle style) {
    for (const PadNames& n : kPadNames)
        if (n.button == button) return std::string(n.labels[static_cast<size_t>(style)]);
    return std::string(button);
}

std::string ControlLabels::keyLabel(std::string_view key) {
    if (key == "Return" || key == "Keypad Enter") return "Enter";
    if (key == "Escape") return "Esc";
    return std::string(key);
}

}  // namespace bm
