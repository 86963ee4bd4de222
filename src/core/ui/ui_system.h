#pragma once
// Pointer and touch presses for the widgets of every active canvas, and the
// draw order the renderer follows. A front end turns a touch into pointer
// button 0 at the touch point; one pointer is followed.
//
// Runs in the animation stage of the frame (after the frame ticks), at any
// time scale, so a paused game's menu still works:
//  - button 0 goes down: the topmost widget under the pointer that takes
//    presses is found (canvases from the highest sorting order down; within a
//    canvas, later widgets are drawn over earlier ones, children over parents).
//    Its press goes to the first Button or Slider on it or above it on the
//    same canvas; an Image alone just swallows the press.
//  - a pressed Button clicks when button 0 is released with the pointer still
//    over it as the topmost widget, and it is still interactable and active:
//    press and release inside, as players expect; sliding off cancels.
//  - a pressed Slider follows the pointer's x while the button is held.
//
// Keyboard and pad (focus navigation): one button at a time holds the focus,
// which the renderer marks. A button can take the focus when it can be
// clicked, is `navigable`, and its centre is not covered by another widget
// that takes presses (so a modal panel's background keeps the focus on the
// panel). When the focused button can no longer take it, the focus goes to
// the first one that can, in reading order (top to bottom, then left to
// right). A push of the virtual axes "Horizontal" or "Vertical" past half way
// moves the focus to the nearest button in that direction (one step per push);
// Space or the device's "Submit" (Enter, pad A) clicks the focused button. A
// pointer press on a button gives it the focus.
#include <vector>

#include "core/engine/engine_system.h"
#include "core/math/vec2.h"
#include "core/scene/ref.h"
#include "core/ui/ui_rect.h"

namespace bm {

class Button;
class Canvas;
class Engine;
class GameObject;
class Input;
class Slider;

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}

    void animate(float seconds) override;

    // Active, enabled canvases, bottom first.
    std::vector<Canvas*> canvasesInDrawOrder() const;
    // The active widget objects (those with a RectTransform) of one canvas, bottom first:
    // depth-first in child order, a parent before its children. A canvas nested inside
    // another draws its own widgets.
    static std::vector<GameObject*> widgetsInDrawOrder(const Canvas& canvas);
    // The topmost widget object under a screen point that takes presses; null when none.
    GameObject* hitTest(Vec2 screen) const;

    // The button holding the focus; null when no button can take it.
    Button* focused() const { return focused_.get(); }
    // Gives the focus to `button` (null: none) until it can no longer take it.
    void setFocus(Button* button) { focused_ = button; }

    // Half way: an axis push past this moves the focus one step.
    static constexpr float kNavigationThreshold = 0.5f;

private:
    struct Widget {
        GameObject* object;
        UiRect rect;
        bool takesPresses;
    };
    void pointer(const Input& in);
    void navigate(const Input& in);
    // Every active widget, topmost first, into `stack_` (kept between frames, so no
    // allocation once it has grown).
    void collectStack();
    GameObject* hitTestStack(Vec2 screen) const;
    // The focusable buttons into `candidates_`, in reading order.
    void collectCandidates();
    Button* nextInDirection(const Button& from, Vec2 direction) const;

    Engine& engine_;
    Ref<Button> pressedButton_;
    Ref<Slider> draggedSlider_;
    Ref<Button> focused_;
    int lastPushX_ = 0;  // -1, 0, 1: where each axis was pushed last frame
    int lastPushY_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<GameObject*> widgets_;
    std::vector<Widget> stack_;
    std::vector<Button*> candidates_;
};

}  // namespace bm
