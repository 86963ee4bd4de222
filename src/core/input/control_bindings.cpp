/*
 * Keeps two JSON layers of bindings, the shipped one and the player's, and only edits the
 * player's. user_ is what gets written to disk and effective_ is what gets read, so a change goes
 * through userEntry() into user_ and then rebuild() merges the layers again before bound() can see
 * it. A capture runs from beginCapture() through offer() to assign(), which settles clashes with
 * other actions, raises version_ and saves. loadContent() comes first, as it fills both layers.
 */
#include "core/input/control_bindings.h"

#include <algorithm>
#include <utility>

#include "core/data/read_json_file.h"
#include "core/data/write_file_atomically.h"
#include "core/input/control_labels.h"
#include "core/log/log.h"

namespace bm {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Rows count from 0, so Move left is 0 and Pause is 7. Adding or moving a row ahead of Pause means
// changing this too, or offer() would let the wrong action take Escape.
constexpr size_t kPause = 7;  // its index in actions(): it may take Escape

const char* groupOf(const ControlBindings::Slot& slot) { return slot.axis ? "axes" : "buttons"; }

// An axis entry holds four lists, one per side and device. Move left and Move right share the
// entry "Horizontal" and differ only in the field picked here: on the keyboard "negative" against
// "positive".
const char* fieldOf(const ControlBindings::Slot& slot, ControlBindings::Device device) {
    const bool pad = device == ControlBindings::Device::Pad;
    if (!slot.axis) return pad ? "pad" : "keys";
    if (slot.positive) return pad ? "padPositive" : "positive";
    return pad ? "padNegative" : "negative";
}

// A user file the engine can lay over the shipped one: objects of entries. Whether the
// names in it are keys the device knows is the front end's to say.
bool usable(const Json& j) {
    // A file without one of the groups still passes. One group or entry of another type rejects
    // the whole file, because the code below indexes entries by field name, which throws on
    // anything but an object.
    if (!j.is_object()) return false;
    for (const char* group : {"axes", "buttons"})
        if (j.contains(group)) {
            if (!j[group].is_object()) return false;
            for (auto& [name, entry] : j[group].items())
                if (!entry.is_object()) return false;
        }
    return true;
}

std::string joined(const std::vector<std::string>& names, ControlBindings::Device device) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + ControlBindings::label(device, n);
    return out.empty() ? "nothing" : out;
}

}  // namespace

const std::vector<ControlBindings::Action>& ControlBindings::actions() {
    // The first slot speaks for the action: bound() reads that one alone, while setNames() writes
    // them all.
    static const std::vector<Action> kActions{
        {"Move left", {{"Horizontal", true, false}, {"HorizontalDirection", true, false}}},
        {"Move right", {{"Horizontal", true, true}, {"HorizontalDirection", true, true}}},
        {"Aim up", {{"Vertical", true, true}, {"VerticalDirection", true, true}}},
        {"Aim down", {{"Vertical", true, false}, {"VerticalDirection", true, false}}},
        {"Jump", {{"Jump"}, {"Space"}}},
        {"Talk, open doors", {{"E"}}},
        {"Fire spell", {{"Delete"}}},
        {"Pause", {{"Escape"}}},
    };
    return kActions;
}

std::string ControlBindings::label(Device device, const std::string& name, PadStyle style) {
    return device == Device::Keyboard ? ControlLabels::keyLabel(name) : ControlLabels::padButtonLabel(name, style);
}

ControlBindings::ControlBindings(Log& log, fs::path folder) : log_(log) {
    if (!folder.empty()) userFile_ = folder / kFileName;
}

bool ControlBindings::loadContent(const fs::path& contentRoot, std::string&) {
    std::string ignored;
    Json shipped;
    shipped_ = readJsonFile(contentRoot / kFileName, shipped, ignored) && usable(shipped) ? shipped : Json::object();
    std::error_code ec;
    if (!userFile_.empty() && fs::exists(userFile_, ec)) {
        Json mine;
        // When the file is broken user_ stays as it was, so the shipped bindings apply, and the
        // flag is kept for save().
        userFileBroken_ = !readJsonFile(userFile_, mine, ignored) || !usable(mine);
        if (!userFileBroken_) user_ = std::move(mine);
    }
    rebuild();
    return true;
}

void ControlBindings::rebuild() {
    // Starting again from shipped_ lets an entry erased from user_ fall back to its shipped form.
    // Entries are replaced whole, not merged: a user entry with only "keys" hides the shipped
    // "pad" list.
    effective_ = shipped_;
    for (const char* group : {"axes", "buttons"})
        if (user_.contains(group))
            for (auto& [name, entry] : user_[group].items()) effective_[group][name] = entry;
}

std::vector<std::string> ControlBindings::bound(size_t action, Device device) const {
    std::vector<std::string> out;
    if (action >= actions().size()) return out;
    const Slot& slot = actions()[action].slots.front();
    const Json* entry = nullptr;
    if (auto g = effective_.find(groupOf(slot)); g != effective_.end() && g->is_object())
        if (auto e = g->find(slot.entry); e != g->end()) entry = &*e;
    // The field must be checked first, since indexing a const JSON object with a missing key is
    // undefined.
    if (!entry || !entry->contains(fieldOf(slot, device))) return out;
    for (const Json& n : (*entry)[fieldOf(slot, device)])
        if (n.is_string()) out.push_back(n.get<std::string>());
    return out;
}

Json& ControlBindings::userEntry(const Slot& slot) {
    Json& group = user_[groupOf(slot)];
    if (!group.contains(slot.entry)) {
        // The user's file replaces whole entries, so a changed one starts as the shipped one.
        const Json& shipped = effective_[groupOf(slot)];
        // user_ has no such entry yet, so effective_ still shows the shipped one. Copying all of
        // it keeps the lists that are not being changed: rebinding Move left must not drop Move
        // right's keys from "Horizontal".
        group[slot.entry] = shipped.contains(slot.entry) ? shipped[slot.entry] : Json::object();
    }
    return group[slot.entry];
}

void ControlBindings::setNames(size_t action, Device device, const std::vector<std::string>& names) {
    for (const Slot& slot : actions()[action].slots) userEntry(slot)[fieldOf(slot, device)] = names;
    rebuild();
}

bool ControlBindings::assign(size_t action, Device device, const std::string& name) {
    if (action >= actions().size()) return false;
    // Read before anything is written, because these names may be handed to an action that loses
    // its last one.
    const std::vector<std::string> old = bound(action, device);
    const std::string shown = label(device, name);
    if (old == std::vector<std::string>{name}) {
        message_ = shown + " already does " + actions()[action].name;
        return false;
    }
    message_ = std::string(actions()[action].name) + ": " + shown;
    for (size_t other = 0; other < actions().size(); ++other) {
        if (other == action) continue;
        std::vector<std::string> rest = bound(other, device);
        if (std::find(rest.begin(), rest.end(), name) == rest.end()) continue;
        std::erase(rest, name);
        // With Jump on "Space" and Fire spell on "Delete", giving "Space" to Fire spell empties
        // Jump's list, so Jump receives "Delete". An action with a second name left just keeps
        // that one.
        if (rest.empty()) rest = old;
        setNames(other, device, rest);
        message_ = shown + " now does " + actions()[action].name + " instead of " + actions()[other].name + "; " +
                   actions()[other].name + ": " + joined(rest, device);
    }
    setNames(action, device, {name});
    // One step covers the whole change, including names moved on other actions.
    ++version_;
    save();
    return true;
}

void ControlBindings::resetDefaults() {
    capture_.reset();
    // Erasing the entry clears both devices and, for an axis, both sides at once.
    for (const Action& a : actions())
        for (const Slot& slot : a.slots)
            if (user_.contains(groupOf(slot))) user_[groupOf(slot)].erase(slot.entry);
    for (const char* group : {"axes", "buttons"})
        if (user_.contains(group) && user_[group].empty()) user_.erase(group);
    rebuild();
    message_ = "All controls are back to the defaults";
    ++version_;
    save();
}

void ControlBindings::beginCapture(size_t action, Device device) {
    if (action >= actions().size()) return;
    capture_ = Capture{action, device};
    message_ = std::string(device == Device::Keyboard ? "Press a key for " : "Press a pad button for ") +
               actions()[action].name + (device == Device::Keyboard ? " (Escape: keep it)" : " (Back: keep it)");
}

void ControlBindings::cancelCapture() {
    if (!capture_) return;
    capture_.reset();
    message_ = "Unchanged";
}

bool ControlBindings::offer(Device device, const std::string& name) {
    if (!capture_) return false;
    const bool cancels = (device == Device::Keyboard && name == "Escape") || (device == Device::Pad && name == "back");
    // Either cancel name ends a capture on either device, so Escape also stops a wait for a pad
    // button. The exception needs the capture's own device: binding Pause on the keyboard accepts
    // Escape, but the pad's "back" still cancels.
    if (cancels && !(capture_->action == kPause && device == capture_->device)) {
        cancelCapture();
        return true;
    }
    // The capture keeps waiting, and false leaves the press to be played as input.
    if (device != capture_->device) return false;
    if (device == Device::Keyboard && name == "F11") {
        message_ = "F11 switches full screen; press another key";
        return true;
    }
    // Copied out first, as the reset destroys the capture that holds it.
    const size_t action = capture_->action;
    capture_.reset();
    assign(action, device, name);
    return true;
}

void ControlBindings::save() {
    if (userFile_.empty()) return;
    std::error_code ec;
    if (userFileBroken_ && fs::exists(userFile_, ec)) {
        // The player's own broken file is kept beside the new one, not written over.
        fs::rename(userFile_, fs::path(userFile_.string() + ".broken"), ec);
        userFileBroken_ = false;
    }
    std::string error;
    // A failed write is only logged; the new bindings stay in force in memory.
    if (!writeFileAtomically(userFile_, user_.dump(2) + "\n", error)) log_.warning(error);
}

void ControlBindings::dump(Json& root) const {
    Json controls = Json::object();
    // The table's names are the keys here, so two rows with the same name would overwrite each
    // other.
    for (size_t i = 0; i < actions().size(); ++i)
        controls[actions()[i].name] = {{"keys", bound(i, Device::Keyboard)}, {"pad", bound(i, Device::Pad)}};
    root["controls"] = controls;
}

}  // namespace bm
