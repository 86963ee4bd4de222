/*
 * Moves an object once, in awake(), from the spot where it was made to the matching spot in the
 * main camera's view. The field checks in reflect() keep `area` above 0, which the divisions there
 * need.
 */
#include "core/camera/place_in_view.h"

#include <algorithm>

#include "core/camera/camera.h"
#include "core/scene/game_object.h"

namespace bm {

void PlaceInView::reflect(ClassBuilder<PlaceInView>& c) {
    c.field("area", &PlaceInView::area,
            {[](const Vec2& a) { return a.x > 0.0f && a.y > 0.0f; }, "a width and a height above 0"});
    c.field("fill", &PlaceInView::fill,
            {[](const Vec2& f) { return f.x >= 0.0f && f.x <= 1.0f && f.y >= 0.0f && f.y <= 1.0f; },
             "two shares from 0 to 1"});
}

void PlaceInView::awake() {
    const Camera* camera = Camera::main(gameObject().graph());
    if (!camera) return;
    const Vec2 made = transform().position();
    const Vec2 view = camera->viewSize();
    const Vec2 half{0.5f * view.x * fill.x, 0.5f * view.y * fill.y};
    // With area (20, 15), a spot at (30, -3) gives shares (1, -0.2): x is held at the edge.
    const Vec2 share{std::clamp(made.x / area.x, -1.0f, 1.0f), std::clamp(made.y / area.y, -1.0f, 1.0f)};
    transform().setPosition(camera->position() + Vec2{share.x * half.x, share.y * half.y});
}

}  // namespace bm
