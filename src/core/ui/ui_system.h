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
//  - pads and keyboards move a focus between the widgets and press the
//    focused one (FocusNavigator); a pointer press moves the focus too.
//  - a Button with a `shortcut` key is clicked when that key goes down, once
//    it has been shown for a frame.
#include <vector>

#include "core/engine/engine_system.h"
#include "core/math/vec2.h"
#include "core/scene/ref.h"
#include "core/ui/focus_navigator.h"

namespace bm {

class Button;
class Canvas;
class Engine;
class GameObject;
class Slider;

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine), focus_(engine) {}

    void animate(float seconds) override;

    // Active, enabled canvases, bottom first.
    std::vector<Canvas*> canvasesInDrawOrder() const;
    // The same into a list the caller keeps (every frame: no allocation once it has grown).
    void canvasesInDrawOrder(std::vector<Canvas*>& out) const;
    // The active widget objects (those with a RectTransform) of one canvas, bottom first:
    // depth-first in child order, a parent before its children. A canvas nested inside
    // another draws its own widgets.
    static std::vector<GameObject*> widgetsInDrawOrder(const Canvas& canvas);
    static void widgetsInDrawOrder(const Canvas& canvas, std::vector<GameObject*>& out);
    // The topmost widget object under a screen point that takes presses; null when none.
    GameObject* hitTest(Vec2 screen) const;
    FocusNavigator& focus() { return focus_; }
    const FocusNavigator& focus() const { return focus_; }

    // Internal: enabled buttons, so shortcuts are tested without a search every frame.
    void addShortcutButton(Button& button) { shortcutButtons_.emplace_back(&button); }
    void removeShortcutButton(Button& button);

private:
    void clickShortcuts();

    Engine& engine_;
    Ref<Button> pressedButton_;
    Ref<Slider> draggedSlider_;
    FocusNavigator focus_;
    std::vector<Ref<Button>> shortcutButtons_;
    std::vector<Button*> shortcutScratch_;
    // Hit tests run at pointer presses; these keep their lists between them.
    mutable std::vector<Canvas*> hitCanvases_;
    mutable std::vector<GameObject*> hitWidgets_;
};

}  // namespace bm
