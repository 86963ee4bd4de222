/*
 * Keeps one Button or Slider focused and lets a pad or keyboard move and press it. Each update
 * searches the canvases from the top down for one with focusable widgets, drops a focus that is no
 * longer among them, then turns axis leans and key presses into a step, a slider change or a
 * click. The search fills the shared scratch list candidates_, so it has to run before anything
 * reads that list. The hold state of the two axes carries over from frame to frame and times the
 * repeats.
 */
#include "core/ui/focus_navigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/engine/engine.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/rect_transform.h"
#include "core/ui/slider.h"
#include "core/ui/ui_system.h"

namespace bm {

namespace {

bool focusable(const Component& c) {
    if (auto* b = dynamic_cast<const Button*>(&c)) return b->canBeClicked();
    if (auto* s = dynamic_cast<const Slider*>(&c)) return s->interactable && s->isActiveAndEnabled();
    return false;
}

Vec2 centreOf(const Component& c) {
    const RectTransform* rect = c.gameObject().getComponent<RectTransform>();
    return rect ? rect->screenRect().center() : Vec2{};
}

}  // namespace

namespace {

void collectFocusables(const std::vector<GameObject*>& widgets, std::vector<Component*>& out) {
    out.clear();
    for (GameObject* w : widgets)
        for (auto& c : w->components())
            if (focusable(*c)) {
                // One entry per widget, its first focusable component. focus() picks by the same
                // rule, so what it focuses is also what update() looks for in this list.
                out.push_back(c.get());
                break;
            }
}

}  // namespace

std::vector<Component*> FocusNavigator::focusables(const Canvas& canvas) {
    std::vector<Component*> out;
    collectFocusables(UiSystem::widgetsInDrawOrder(canvas), out);
    return out;
}

void FocusNavigator::focusables(const Canvas& canvas, std::vector<Component*>& out) const {
    UiSystem::widgetsInDrawOrder(canvas, widgets_);
    collectFocusables(widgets_, out);
}

Canvas* FocusNavigator::focusCanvas() const {
    engine_.system<UiSystem>()->canvasesInDrawOrder(canvases_);
    for (auto c = canvases_.rbegin(); c != canvases_.rend(); ++c) {
        focusables(**c, candidates_);
        if (!candidates_.empty()) return *c;
    }
    // With no canvas at all the loop never runs, and the pointers of an earlier frame would stay
    // in the list for update() to use.
    candidates_.clear();
    return nullptr;
}

void FocusNavigator::setFocused(Component* c) { focused_ = c ? Ref<Component>(c) : Ref<Component>(); }

void FocusNavigator::clear() { setFocused(nullptr); }

bool FocusNavigator::focus(GameObject& widget) {
    for (auto& c : widget.components())
        if (focusable(*c)) {
            setFocused(c.get());
            return true;
        }
    return false;
}

// Turns an axis value into single steps. Held from second 10, an axis gives true at 10, then at
// about 10.4, 10.55 and 10.7.
bool FocusNavigator::repeats(int axis, float value) {
    Hold& h = hold_[axis];
    int sign = value > kLean ? 1 : (value < -kLean ? -1 : 0);
    double now = engine_.clock().unscaledTime();
    // A flip straight from one side to the other counts as a new lean: it steps at once and waits
    // the full delay again. A return to rest only stores the 0.
    if (sign == 0 || sign != h.sign) {
        h.sign = sign;
        h.nextAt = now + kRepeatDelay;
        return sign != 0;
    }
    // The small tolerance keeps rounding in the summed times from pushing a repeat one frame
    // later.
    if (now + 1e-9 < h.nextAt) return false;
    // Counted from the planned time, not from now, so the frame length does not slow the average
    // rate. After a long frame the overdue repeats come one per call.
    h.nextAt += kRepeatInterval;
    return true;
}

// Needs a focused component, which update() checks first, and a direction of length 1, so that
// along and across are both in pixels.
void FocusNavigator::step(Vec2 direction, const std::vector<Component*>& candidates) {
    Component* from = focused_.get();
    const Vec2 origin = centreOf(*from);
    Component* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Component* c : candidates) {
        if (c == from) continue;
        Vec2 d = centreOf(*c) - origin;
        float along = d.dot(direction);
        float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Within 45 degrees of the direction; the sideways part counts twice, so a widget
        // straight ahead wins over a nearer one off to the side.
        if (along <= 0.0f || across > along) continue;
        // A widget 100 ahead scores 100; one 60 ahead and 30 to the side scores 120 and loses,
        // though it is nearer. On equal scores the earlier one in draw order stays.
        float score = along + 2.0f * across;
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    if (best) setFocused(best);
}

void FocusNavigator::update() {
    // The search leaves the focus canvas's widgets in candidates_.
    Canvas* canvas = focusCanvas();
    const std::vector<Component*>& candidates = candidates_;
    if (Component* f = focused_.get(); f && std::find(candidates.begin(), candidates.end(), f) == candidates.end())
        clear();

    Input& in = engine_.input();
    // Set before the early return, so the suspension also ends on a frame where nothing can be
    // focused. Past that return the candidates are not empty, so canvas is not null.
    in.setVirtualSuspended(canvas && canvas->modal);
    if (candidates.empty()) return;

    // Screen y grows downwards, so leaning up is a step towards smaller y.
    bool right = repeats(0, in.deviceAxis("HorizontalDirection"));
    bool up = repeats(1, in.deviceAxis("VerticalDirection"));
    float h = static_cast<float>(hold_[0].sign);
    float v = static_cast<float>(hold_[1].sign);
    // On a modal canvas the game's keys rest, so Space (the device's "Jump") presses too, as
    // menu players expect; elsewhere Space stays the game's jump.
    bool submit = in.deviceButtonDown("Submit") || (canvas->modal && in.deviceButtonDown("Jump"));
    if (!focused_.get()) {
        // The return uses up this input: a first press only shows the focus and does not click the
        // widget as well.
        if (right || up || submit) setFocused(candidates.front());
        return;
    }
    if (right) {
        if (auto* s = dynamic_cast<Slider*>(focused_.get())) {
            // On a range of 0 to 50 a lean to the right adds 5. setValue clamps, so at 50 further
            // steps change nothing and notify nobody.
            float stepSize = s->wholeNumbers() ? 1.0f : (s->maxValue() - s->minValue()) / 10.0f;
            engine_.graph().invoke(*s, "slider step", [&] { s->setValue(s->value() + h * stepSize); });
        } else {
            step({h, 0.0f}, candidates);
        }
    }
    // Starts from wherever the horizontal step left the focus, so a diagonal lean can move it
    // twice in one frame.
    if (up) step({0.0f, -v}, candidates);
    if (submit)
        if (auto* b = dynamic_cast<Button*>(focused_.get()))
            engine_.graph().invoke(*b, "click", [&] { b->click(); });
}

}  // namespace bm
