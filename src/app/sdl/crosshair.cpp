#include "app/sdl/crosshair.h"

#include "core/render/render_list.h"

namespace bm {

namespace {
constexpr Color kOutline{0.05f, 0.05f, 0.08f, 0.9f};
constexpr Color kFill{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float kThickness = 2.0f;  // of the light part, pixels
constexpr float kBorder = 1.0f;     // of the outline around it, pixels
}  // namespace

void Crosshair::mouseAt(Vec2 point) {
    point_ = point;
    aiming_ = true;
}

void Crosshair::draw(RenderList& list, bool pointerHidden) const {
    if (!shown(pointerHidden)) return;
    const float arm = kReach - kGap;
    // Left, right, up, down: top-left corner and size of each arm.
    const Vec2 corners[4] = {{point_.x - kReach, point_.y - kThickness / 2},
                             {point_.x + kGap, point_.y - kThickness / 2},
                             {point_.x - kThickness / 2, point_.y - kReach},
                             {point_.x - kThickness / 2, point_.y + kGap}};
    const Vec2 sizes[4] = {{arm, kThickness}, {arm, kThickness}, {kThickness, arm}, {kThickness, arm}};
    for (int i = 0; i < 4; ++i)
        list.addRect(DrawItem::Layer::Overlay, corners[i] - Vec2{kBorder, kBorder},
                     sizes[i] + Vec2{2 * kBorder, 2 * kBorder}, kOutline);
    for (int i = 0; i < 4; ++i) list.addRect(DrawItem::Layer::Overlay, corners[i], sizes[i], kFill);
}

}  // namespace bm
