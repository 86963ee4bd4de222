#pragma once
// Pad and keyboard control of the widgets: a focus that moves between the
// buttons and sliders of one canvas, and a key that presses the focused one.
//
// Which widgets: the focus lives on the topmost active canvas that has at
// least one focusable widget (an active, enabled, interactable Button or
// Slider), so a panel opened over the HUD takes the focus from it. A widget
// that stops being focusable, or a canvas opened above, drops the focus.
//
// Moving: the device axes "HorizontalDirection" and "VerticalDirection" step
// the focus when they lean past 0.5: once at once, then, while held, after
// kRepeatDelay and every kRepeatInterval (unscaled seconds, so a paused game's
// menu works). A step goes to the nearest widget whose centre lies in that
// direction (within 45 degrees either side, nearest by distance with the
// sideways part counted twice), and stays put when there is none. With no
// focus, the first step or press focuses the canvas's first widget in draw
// order instead. On a focused slider, left and right change its value by a
// tenth of its range (1 with whole numbers) instead of moving the focus.
//
// Pressing: "Submit" going down clicks the focused button; on a modal canvas
// the device's "Jump" (Space) does too. A pointer press on
// a widget moves the focus there, so pointer and pad never disagree.
//
// A canvas marked `modal` holds the game's own input while it has the focus:
// the virtual input reads at rest from the next frame on (Escape still
// works), so steering the focus does not also walk the player.
#include <vector>

#include "core/math/vec2.h"
#include "core/scene/ref.h"

namespace bm {

class Canvas;
class Component;
class Engine;
class GameObject;

class FocusNavigator {
public:
    static constexpr float kLean = 0.5f;              // axis lean that counts as a step
    static constexpr double kRepeatDelay = 0.4;       // unscaled seconds before a held axis repeats
    static constexpr double kRepeatInterval = 0.15;   // unscaled seconds between repeats

    explicit FocusNavigator(Engine& engine) : engine_(engine) {}

    // One frame: drops a stale focus, then steps or presses from the device input.
    void update();
    // The focused Button or Slider, or null.
    Component* focused() const { return focused_.get(); }
    // Focuses `widget` (its Button or Slider) when it is focusable; false otherwise.
    bool focus(GameObject& widget);
    void clear();
    // The canvas the focus lives on this frame, or null.
    Canvas* focusCanvas() const;
    // The focusable widgets of `canvas`, in draw order.
    static std::vector<Component*> focusables(const Canvas& canvas);

private:
    void setFocused(Component* c);
    void step(Vec2 direction, const std::vector<Component*>& candidates);
    // The edge of a held direction: true on the first frame and at each repeat.
    bool repeats(int axis, float value);

    Engine& engine_;
    Ref<Component> focused_;
    struct Hold {
        int sign = 0;
        double nextAt = 0.0;
    };
    Hold hold_[2];
    // Lists rebuilt every frame, kept so that the frame does not allocate.
    mutable std::vector<Canvas*> canvases_;
    mutable std::vector<GameObject*> widgets_;
    mutable std::vector<Component*> candidates_;
    // Fills `out` with the focusable widgets of `canvas`, in draw order.
    void focusables(const Canvas& canvas, std::vector<Component*>& out) const;
};

}  // namespace bm
