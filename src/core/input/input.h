#pragma once
// Input for one frame. Two layers feed it: the device layer (keyboard, pad,
// pointer, or a script) and the on-screen layer (touch controls). The virtual
// input merges both; the device input reads the device layer alone.
//
// Names: virtual axes "Horizontal", "Vertical"; keys "E", "Space", "Escape",
// "Delete"; device axes "HorizontalDirection", "VerticalDirection", "Jump",
// "Submit" and the raw "Horizontal"; pointer buttons 0 (primary), 1 (secondary).
#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "core/input/control_labels.h"
#include "core/input/input_devices.h"
#include "core/math/vec2.h"

namespace bm {

class Input {
public:
    enum class Layer { Device, OnScreen };

    // Every key and button name, and every axis name, that the game reads (exact case).
    static constexpr std::array<std::string_view, 6> kKeyNames{"E", "Space", "Escape", "Delete", "Jump", "Submit"};
    // "Jump" and "Submit" are device axes too: a pad trigger can hold them part way.
    static constexpr std::array<std::string_view, 6> kAxisNames{"Horizontal",        "Vertical", "HorizontalDirection",
                                                                 "VerticalDirection", "Jump",     "Submit"};

    // Writers: a back end or a script between frames.
    void setAxis(Layer layer, std::string_view name, float value);
    void setKey(Layer layer, std::string_view name, bool held);
    void setPointerPosition(Vec2 screen) { pointer_ = screen; }
    void setPointerButton(int button, bool held);
    // Frame stage 1: the state written since the last frame becomes this frame's.
    void beginFrame();
    // Drops every held key and axis, for example when the window loses focus.
    void releaseAll();
    // Frame stage 3. Inside a physics step a key counts as down when it went down in this
    // frame or in an earlier one that ran no physics step: frames without a step (about one
    // in six at 60 frames a second, most of them at 144) would otherwise lose every press
    // that a trigger report tests. After the stage's last step the presses are used up.
    void setInPhysicsStep(bool inStep) { inPhysicsStep_ = inStep; }
    void physicsStepsTaken();
    // A frame tick that acts on a key-down marks it used, so that no later physics step sees it.
    void useKeyDown(std::string_view name);
    // While suspended the virtual input reads at rest (axes 0, keys up), except "Escape", so
    // a panel that takes the pad and keys for itself does not also steer the game; the
    // device input is untouched. The UI sets it (see FocusNavigator).
    void setVirtualSuspended(bool suspended) { virtualSuspended_ = suspended; }
    bool virtualSuspended() const { return virtualSuspended_; }

    // Virtual input.
    float getAxis(std::string_view name) const;
    bool getKey(std::string_view name) const;
    bool getKeyDown(std::string_view name) const;
    bool getKeyUp(std::string_view name) const;

    // What one layer gave this frame, for a recorder: every key ever written and whether it is
    // held this frame, and every axis with its value as written.
    template <class F>
    void forEachKey(Layer layer, F&& f) const {
        for (const auto& [name, k] : keys_[static_cast<int>(layer)]) f(name, k.held);
    }
    template <class F>
    void forEachAxis(Layer layer, F&& f) const {
        for (const auto& [name, v] : axes_[static_cast<int>(layer)]) f(name, v);
    }

    // Device input.
    float deviceAxis(std::string_view name) const;
    bool deviceButton(std::string_view name) const;
    bool deviceButtonDown(std::string_view name) const;
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerButton(int button) const;
    bool pointerButtonDown(int button) const;
    bool pointerButtonUp(int button) const;

    // The pads plugged in and the device in use (written by the front end), and what each
    // input name is bound to, for prompts that name the control to press.
    InputDevices& devices() { return devices_; }
    const InputDevices& devices() const { return devices_; }
    ControlLabels& controlLabels() { return labels_; }
    // "E" on the keyboard, "B" on an Xbox-style pad, "Circle" on a PlayStation-style one.
    std::string controlLabel(std::string_view name) const { return labels_.label(name, devices_.inUse()); }

private:
    struct KeyState {
        bool written = false;   // held as written by the sources
        bool held = false;      // held this frame
        bool wasHeld = false;   // held last frame
        bool pressedSince = false;  // went down at least once since the last frame
        bool downForStep = false;   // went down and no physics step has seen it yet
    };
    static constexpr int kButtons = 3;
    static void step(KeyState& k);
    bool down(const KeyState& k) const { return inPhysicsStep_ ? k.downForStep : k.held && !k.wasHeld; }
    const KeyState* find(Layer layer, std::string_view name) const;
    KeyState merged(std::string_view name) const;
    bool suspends(std::string_view name) const;

    std::map<std::string, float, std::less<>> axes_[2];
    std::map<std::string, KeyState, std::less<>> keys_[2];
    std::array<KeyState, kButtons> buttons_{};
    Vec2 pointer_{};
    bool inPhysicsStep_ = false;
    bool virtualSuspended_ = false;
    InputDevices devices_;
    ControlLabels labels_;
};

}  // namespace bm
