/*
 * Finds which widget a press belongs to and carries presses, drags and shortcut keys through to
 * clicks. Each frame animate() runs the shortcuts, then the focus, then the pointer. Canvases and
 * their widgets are listed bottom first, and the hit test walks those lists backwards to meet the
 * topmost widget first. The pressed button and the dragged slider are remembered between frames,
 * from the press until the release.
 */
#include "core/ui/ui_system.h"

#include <algorithm>

#include "core/engine/engine.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/rect_transform.h"
#include "core/ui/slider.h"

namespace bm {

namespace {

// Adds each parent before its children, which makes the list a draw order. An inactive child hides
// its whole subtree, while an active one without a RectTransform is left out but still searched.
void collectWidgets(const GameObject& o, const Canvas& canvas, std::vector<GameObject*>& out) {
    for (GameObject* child : o.children()) {
        if (!child->activeInHierarchy() || child->destroyRequested()) continue;
        // A nested canvas is a canvas of its own, drawn in its own order.
        if (const Canvas* own = child->getComponent<Canvas>(); own && own != &canvas) continue;
        if (child->getComponent<RectTransform>()) out.push_back(child);
        collectWidgets(*child, canvas, out);
    }
}

// Only the component's enabled flag counts, not interactable, so a greyed-out button still blocks
// the widgets under it.
bool takesPresses(const GameObject& o) {
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<const Button*>(c.get()) || dynamic_cast<const Slider*>(c.get())) return true;
        if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget) return true;
    }
    return false;
}

// The Button or Slider that handles a press on `hit`: on it, or above it up to its canvas.
Component* handlerOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent()) {
        if (Button* b = o->getComponent<Button>(); b && b->enabled()) return b;
        if (Slider* s = o->getComponent<Slider>(); s && s->enabled()) return s;
        // Checked after the Button and Slider, so one on the canvas object itself still handles
        // the press, but the search does not go on into an outer canvas.
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> canvases;
    canvasesInDrawOrder(canvases);
    return canvases;
}

void UiSystem::canvasesInDrawOrder(std::vector<Canvas*>& out) const {
    engine_.graph().findObjectsOfType<Canvas>(out);
    // Insertion sort: stable without the buffer std::stable_sort allocates, and a scene has
    // a handful of canvases.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

std::vector<GameObject*> UiSystem::widgetsInDrawOrder(const Canvas& canvas) {
    std::vector<GameObject*> out;
    widgetsInDrawOrder(canvas, out);
    return out;
}

void UiSystem::widgetsInDrawOrder(const Canvas& canvas, std::vector<GameObject*>& out) {
    out.clear();
    GameObject& root = canvas.gameObject();
    if (!root.activeInHierarchy() || !canvas.enabled()) return;
    if (root.getComponent<RectTransform>()) out.push_back(&root);
    collectWidgets(root, canvas, out);
}

GameObject* UiSystem::hitTest(Vec2 screen) const {
    std::vector<Canvas*>& canvases = hitCanvases_;
    canvasesInDrawOrder(canvases);
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<GameObject*>& widgets = hitWidgets_;
        widgetsInDrawOrder(**c, widgets);
        for (auto w = widgets.rbegin(); w != widgets.rend(); ++w)
            if (takesPresses(**w) && (*w)->getComponent<RectTransform>()->screenRect().contains(screen)) return *w;
    }
    return nullptr;
}

void UiSystem::removeShortcutButton(Button& button) {
    // Also drops references whose button is already gone.
    std::erase_if(shortcutButtons_, [&](const Ref<Button>& b) { return !b || b.get() == &button; });
}

void UiSystem::clickShortcuts() {
    const Input& in = engine_.input();
    const uint64_t frame = engine_.clock().frameCount();
    // Gathered first: a click may open or close other buttons.
    shortcutScratch_.clear();
    // A button first shown in this frame is passed over, so the key press that opened its panel
    // does not click it as well.
    for (const Ref<Button>& b : shortcutButtons_)
        if (Button* button = b.get(); button && !button->shortcut.empty() && button->shownAtFrame_ < frame &&
                                      button->canBeClicked() && in.getKeyDown(button->shortcut))
            shortcutScratch_.push_back(button);
    if (shortcutScratch_.empty()) return;
    // A modal panel on top takes the keys: a shortcut of a panel under it (the pause menu's
    // Escape under the options) does not fire as well.
    const std::vector<Canvas*> canvases = canvasesInDrawOrder();
    // A canvas that is not in the list gets the list's size, which is above every index, so its
    // buttons are kept.
    auto order = [&](const Canvas* c) {
        return static_cast<long>(std::find(canvases.begin(), canvases.end(), c) - canvases.begin());
    };
    // Ends as the index of the highest modal canvas. It stays -1 without one, and then no button
    // is dropped.
    long topModal = -1;
    for (size_t i = 0; i < canvases.size(); ++i)
        if (canvases[i]->modal) topModal = static_cast<long>(i);
    // With the pause menu at index 1 and modal options at 2, the pause menu's button goes, since 1
    // < 2. Buttons on the modal canvas itself, above it or on no canvas stay.
    std::erase_if(shortcutScratch_, [&](Button* b) {
        const RectTransform* rect = b->gameObject().getComponent<RectTransform>();
        const Canvas* canvas = rect ? rect->canvas() : nullptr;
        return canvas && order(canvas) < topModal;
    });
    for (Button* b : shortcutScratch_)
        if (Ref<Button>(b)) engine_.graph().invoke(*b, "click", [&] { b->click(); });
}

void UiSystem::animate(float) {
    clickShortcuts();
    focus_.update();
    const Input& in = engine_.input();
    const Vec2 pointer = in.pointerPosition();
    if (in.pointerButtonDown(0)) {
        // A new press gives up whatever was still held, so an old button does not keep its pressed
        // look.
        if (Button* old = pressedButton_.get()) old->pressed_ = false;
        pressedButton_ = nullptr;
        draggedSlider_ = nullptr;
        Component* handler = handlerOf(hitTest(pointer));
        // Runs even when the handler cannot be clicked; focus() tests that itself and then leaves
        // the focus as it was.
        if (handler) focus_.focus(handler->gameObject());
        if (auto* b = dynamic_cast<Button*>(handler); b && b->canBeClicked()) {
            pressedButton_ = b;
            b->pressed_ = true;
        } else if (auto* s = dynamic_cast<Slider*>(handler); s && s->interactable && s->isActiveAndEnabled()) {
            draggedSlider_ = s;
            // The slider jumps to the pointer on the press itself, before any movement.
            engine_.graph().invoke(*s, "slider drag", [&] { s->dragTo(pointer.x); });
        }
        // Returns before the clearing at the end, so the held widget is still known in the next
        // frame.
        return;
    }
    if (in.pointerButton(0)) {
        // Sliding off clears the pressed look and sliding back restores it, since the button stays
        // remembered until the release.
        if (Button* b = pressedButton_.get()) b->pressed_ = handlerOf(hitTest(pointer)) == b;
        // Tested again each frame, as the slider may be switched off during the drag. There is no
        // hit test, so the drag goes on when the pointer leaves the rect.
        if (Slider* s = draggedSlider_.get(); s && s->interactable && s->isActiveAndEnabled())
            engine_.graph().invoke(*s, "slider drag", [&] { s->dragTo(pointer.x); });
        return;
    }
    if (in.pointerButtonUp(0)) {
        if (Button* b = pressedButton_.get()) {
            b->pressed_ = false;
            // Hit tested afresh, so a widget that has since come on top of the button cancels the
            // click.
            if (handlerOf(hitTest(pointer)) == b) engine_.graph().invoke(*b, "click", [&] { b->click(); });
        }
    }
    // Reached on release and on frames with the button up, so a press whose release was missed
    // does not linger.
    pressedButton_ = nullptr;
    draggedSlider_ = nullptr;
}

}  // namespace bm
