/*
 * Collects raw writes from devices and on-screen controls and turns them into per-frame state. The
 * setters only record; beginFrame() then moves each key and button on by one step, so held and
 * wasHeld stay fixed while a frame reads them. Presses meant for physics steps are kept apart in
 * downForStep, which outlives the frame until physicsStepsTaken() or useKeyDown() clears it. Axes
 * have no such step and change as soon as they are written.
 */
#include "core/input/input.h"

#include <cmath>

namespace bm {

void Input::setAxis(Layer layer, std::string_view name, float value) {
    auto& axes = axes_[static_cast<int>(layer)];
    auto it = axes.find(name);
    if (it == axes.end()) axes.emplace(std::string(name), value);
    else it->second = value;
}

void Input::setKey(Layer layer, std::string_view name, bool held) {
    auto& keys = keys_[static_cast<int>(layer)];
    auto it = keys.find(name);
    if (it == keys.end()) it = keys.emplace(std::string(name), KeyState{}).first;
    it->second.written = held;
    // A tap that goes down and up between two frames still counts as a press.
    if (held) it->second.pressedSince = true;
}

void Input::setPointerButton(int button, bool held) {
    if (button < 0 || button >= kButtons) return;
    buttons_[button].written = held;
    if (held) buttons_[button].pressedSince = true;
}

// A tap written down and up before the frame gives held = true through pressedSince; the next step
// finds both flags false, so held drops and wasHeld is true, which reads as a release.
void Input::step(KeyState& k) {
    k.wasHeld = k.held;
    k.held = k.written || k.pressedSince;
    k.pressedSince = false;
    if (k.held && !k.wasHeld) k.downForStep = true;
}

// Cleared on both layers, because merged() would otherwise still report the press from the other
// one.
void Input::useKeyDown(std::string_view name) {
    for (auto& keys : keys_)
        if (auto it = keys.find(name); it != keys.end()) it->second.downForStep = false;
}

void Input::physicsStepsTaken() {
    for (auto& keys : keys_)
        for (auto& [name, k] : keys) k.downForStep = false;
    for (auto& b : buttons_) b.downForStep = false;
}

void Input::beginFrame() {
    for (auto& keys : keys_)
        for (auto& [name, k] : keys) step(k);
    for (auto& b : buttons_) step(b);
}

void Input::releaseAll() {
    for (auto& axes : axes_)
        for (auto& [name, v] : axes) v = 0.0f;
    // Only the written state is cleared, so held keys drop at the next beginFrame() and readers
    // still see a normal release. A press not yet stepped is still read for one frame.
    for (auto& keys : keys_)
        for (auto& [name, k] : keys) k.written = false;
    for (auto& b : buttons_) b.written = false;
}

const Input::KeyState* Input::find(Layer layer, std::string_view name) const {
    auto& keys = keys_[static_cast<int>(layer)];
    auto it = keys.find(name);
    return it == keys.end() ? nullptr : &it->second;
}

// A key held on either layer counts as held, so letting go on one while the other still holds it
// is no release.
Input::KeyState Input::merged(std::string_view name) const {
    KeyState m;
    for (Layer l : {Layer::Device, Layer::OnScreen})
        if (const KeyState* k = find(l, name)) {
            m.held = m.held || k->held;
            m.wasHeld = m.wasHeld || k->wasHeld;
            m.downForStep = m.downForStep || k->downForStep;
        }
    return m;
}

namespace {
float clampAxis(float v) { return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v); }
}  // namespace

// Escape stays readable while the other names are suspended. The device and pointer queries do not
// ask this, so they keep working too.
bool Input::suspends(std::string_view name) const { return virtualSuspended_ && name != "Escape"; }

float Input::getAxis(std::string_view name) const {
    if (suspends(name)) return 0.0f;
    // The larger deflection wins, so a stick at rest never cancels a key.
    float d = deviceAxis(name);
    auto& on = axes_[static_cast<int>(Layer::OnScreen)];
    auto it = on.find(name);
    float o = it == on.end() ? 0.0f : clampAxis(it->second);
    // Sizes are compared without sign: device 0.3 against on-screen -1 gives -1. On a tie the
    // device's value is returned.
    return std::fabs(o) > std::fabs(d) ? o : d;
}

bool Input::getKey(std::string_view name) const { return !suspends(name) && merged(name).held; }
bool Input::getKeyDown(std::string_view name) const { return !suspends(name) && down(merged(name)); }
bool Input::getKeyUp(std::string_view name) const {
    if (suspends(name)) return false;
    KeyState m = merged(name);
    return !m.held && m.wasHeld;
}

float Input::deviceAxis(std::string_view name) const {
    auto& dev = axes_[static_cast<int>(Layer::Device)];
    auto it = dev.find(name);
    return it == dev.end() ? 0.0f : clampAxis(it->second);
}

// Reads the device layer alone, so on-screen controls never show up here.
bool Input::deviceButton(std::string_view name) const {
    const KeyState* k = find(Layer::Device, name);
    return k && k->held;
}

bool Input::deviceButtonDown(std::string_view name) const {
    const KeyState* k = find(Layer::Device, name);
    return k && down(*k);
}

bool Input::pointerButton(int button) const { return button >= 0 && button < kButtons && buttons_[button].held; }
bool Input::pointerButtonDown(int button) const {
    return button >= 0 && button < kButtons && down(buttons_[button]);
}
// The range check has to come first, as it guards the array index.
bool Input::pointerButtonUp(int button) const {
    return button >= 0 && button < kButtons && !buttons_[button].held && buttons_[button].wasHeld;
}

}  // namespace bm
