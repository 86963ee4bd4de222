#include "core/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "core/engine/engine.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/input/input.h"
#include "core/ui/rect_transform.h"
#include "core/ui/slider.h"

namespace bm {

namespace {

void collectWidgets(const GameObject& o, const Canvas& canvas, std::vector<GameObject*>& out) {
    for (GameObject* child : o.children()) {
        if (!child->activeInHierarchy() || child->destroyRequested()) continue;
        // A nested canvas is a canvas of its own, drawn in its own order.
        if (const Canvas* own = child->getComponent<Canvas>(); own && own != &canvas) continue;
        if (child->getComponent<RectTransform>()) out.push_back(child);
        collectWidgets(*child, canvas, out);
    }
}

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
        if (o->getComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

std::vector<Canvas*> UiSystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> canvases = engine_.graph().findObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

std::vector<GameObject*> UiSystem::widgetsInDrawOrder(const Canvas& canvas) {
    std::vector<GameObject*> out;
    GameObject& root = canvas.gameObject();
    if (!root.activeInHierarchy() || !canvas.enabled()) return out;
    if (root.getComponent<RectTransform>()) out.push_back(&root);
    collectWidgets(root, canvas, out);
    return out;
}

GameObject* UiSystem::hitTest(Vec2 screen) const {
    std::vector<Canvas*> canvases = canvasesInDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        std::vector<GameObject*> widgets = widgetsInDrawOrder(**c);
        for (auto w = widgets.rbegin(); w != widgets.rend(); ++w)
            if (takesPresses(**w) && (*w)->getComponent<RectTransform>()->screenRect().contains(screen)) return *w;
    }
    return nullptr;
}

void UiSystem::animate(float) {
    const Input& in = engine_.input();
    pointer(in);
    navigate(in);
}

void UiSystem::pointer(const Input& in) {
    const Vec2 pointer = in.pointerPosition();
    if (in.pointerButtonDown(0)) {
        if (Button* old = pressedButton_.get()) old->pressed_ = false;
        pressedButton_ = nullptr;
        draggedSlider_ = nullptr;
        Component* handler = handlerOf(hitTest(pointer));
        if (auto* b = dynamic_cast<Button*>(handler); b && b->canBeClicked()) {
            pressedButton_ = b;
            b->pressed_ = true;
            focused_ = b;
        } else if (auto* s = dynamic_cast<Slider*>(handler); s && s->interactable && s->isActiveAndEnabled()) {
            draggedSlider_ = s;
            engine_.graph().invoke(*s, "slider drag", [&] { s->dragTo(pointer.x); });
        }
        return;
    }
    if (in.pointerButton(0)) {
        if (Button* b = pressedButton_.get()) b->pressed_ = handlerOf(hitTest(pointer)) == b;
        if (Slider* s = draggedSlider_.get(); s && s->interactable && s->isActiveAndEnabled())
            engine_.graph().invoke(*s, "slider drag", [&] { s->dragTo(pointer.x); });
        return;
    }
    if (in.pointerButtonUp(0)) {
        if (Button* b = pressedButton_.get()) {
            b->pressed_ = false;
            if (handlerOf(hitTest(pointer)) == b) engine_.graph().invoke(*b, "click", [&] { b->click(); });
        }
    }
    pressedButton_ = nullptr;
    draggedSlider_ = nullptr;
}

void UiSystem::collectStack() {
    stack_.clear();
    canvases_.clear();
    for (GameObject* o : engine_.graph().objects())
        if (o && !o->destroyRequested() && o->activeInHierarchy())
            for (auto& c : o->components())
                if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->enabled())
                    canvases_.push_back(canvas);
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    // Canvases of equal order: the later one is drawn on top, so it comes first here.
    for (size_t i = 0; i < canvases_.size();) {
        size_t j = i;
        while (j < canvases_.size() && canvases_[j]->sortingOrder == canvases_[i]->sortingOrder) ++j;
        std::reverse(canvases_.begin() + static_cast<std::ptrdiff_t>(i), canvases_.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
    for (const Canvas* canvas : canvases_) {
        widgets_.clear();
        GameObject& root = canvas->gameObject();
        if (root.getComponent<RectTransform>()) widgets_.push_back(&root);
        collectWidgets(root, *canvas, widgets_);
        for (auto w = widgets_.rbegin(); w != widgets_.rend(); ++w)
            stack_.push_back({*w, (*w)->getComponent<RectTransform>()->screenRect(), takesPresses(**w)});
    }
}

GameObject* UiSystem::hitTestStack(Vec2 screen) const {
    for (const Widget& w : stack_)
        if (w.takesPresses && w.rect.contains(screen)) return w.object;
    return nullptr;
}

void UiSystem::collectCandidates() {
    candidates_.clear();
    for (const Widget& w : stack_) {
        auto* b = w.object->getComponent<Button>();
        if (!b || !b->navigable || !b->canBeClicked()) continue;
        if (handlerOf(hitTestStack(w.rect.center())) != b) continue;
        candidates_.push_back(b);
    }
    auto centre = [](const Button* b) { return b->gameObject().getComponent<RectTransform>()->screenRect().center(); };
    std::stable_sort(candidates_.begin(), candidates_.end(), [&](const Button* a, const Button* b) {
        const Vec2 pa = centre(a), pb = centre(b);
        return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    });
}

Button* UiSystem::nextInDirection(const Button& from, Vec2 direction) const {
    const Vec2 start = from.gameObject().getComponent<RectTransform>()->screenRect().center();
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* b : candidates_) {
        if (b == &from) continue;
        const Vec2 d = b->gameObject().getComponent<RectTransform>()->screenRect().center() - start;
        const float along = d.x * direction.x + d.y * direction.y;
        if (along <= 0.5f) continue;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Straight ahead wins over a closer button far to the side.
        const float score = along + 2.0f * across;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best;
}

void UiSystem::navigate(const Input& in) {
    auto push = [](float v) { return v > kNavigationThreshold ? 1 : v < -kNavigationThreshold ? -1 : 0; };
    const int x = push(in.getAxis("Horizontal"));
    const int y = push(in.getAxis("Vertical"));
    const bool pushedX = x != 0 && x != lastPushX_;
    const bool pushedY = y != 0 && y != lastPushY_;
    lastPushX_ = x;
    lastPushY_ = y;
    const bool submit = in.getKeyDown("Space") || in.deviceButtonDown("Submit");

    collectStack();
    collectCandidates();
    Button* current = focused_.get();
    if (!current || std::find(candidates_.begin(), candidates_.end(), current) == candidates_.end()) {
        current = candidates_.empty() ? nullptr : candidates_.front();
        focused_ = current;
    }
    if (!current) return;
    // Up on the axis is up on the screen, where y grows downwards.
    if (pushedY || pushedX) {
        const Vec2 direction = pushedY ? Vec2{0.0f, static_cast<float>(-y)} : Vec2{static_cast<float>(x), 0.0f};
        if (Button* next = nextInDirection(*current, direction)) {
            focused_ = next;
            current = next;
        }
    }
    if (submit) engine_.graph().invoke(*current, "click", [&] { current->click(); });
}

}  // namespace bm
