/*
 * Tracks which device prompts should describe through one id, inUse_, which holds a pad's id or
 * one of two negative values for keyboard and touch.
 */
#include "core/input/input_devices.h"

#include <algorithm>

namespace bm {

void InputDevices::padAdded(int64_t id, PadStyle style, std::string name) {
    auto known = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; });
    if (known == pads_.end()) pads_.push_back({id, style, std::move(name)});
    // Plugging a pad in says the player means to use it.
    inUse_ = id;
}

void InputDevices::padRemoved(int64_t id) {
    std::erase_if(pads_, [&](const Pad& p) { return p.id == id; });
    if (inUse_ == id) inUse_ = kKeyboard;
}

void InputDevices::padUsed(int64_t id) {
    // An id missing from pads_ is ignored, so a report for a removed pad leaves the device in use
    // unchanged.
    if (std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == id; })) inUse_ = id;
}

void InputDevices::keyboardUsed() { inUse_ = kKeyboard; }

void InputDevices::touchUsed() { inUse_ = kTouch; }

InputDevices::InUse InputDevices::inUse() const {
    for (const Pad& p : pads_)
        if (p.id == inUse_) return {true, p.style};
    // No listed pad matched, so this is touch or the keyboard.
    InUse out;
    out.touch = inUse_ == kTouch;
    return out;
}

}  // namespace bm
