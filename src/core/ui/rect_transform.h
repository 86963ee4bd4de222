#pragma once
// Where a widget sits on its canvas, in screen pixels (y down):
//   point = canvas corner + anchor × canvas size + offset
//   rect  = `size` × the object's scale, placed so that `pivot` (a fraction of
//           the rect, (0, 0) its top-left corner) lies on that point.
// The anchor is a fraction of the canvas, (0, 0) top-left and (1, 1)
// bottom-right, so a widget anchored at (1, 0) stays in the top-right corner
// whatever the canvas size. The object's position is not used; its scale is,
// so scaling a bar about a pivot on its left edge shortens it to the left.
#include "core/data/type_registry.h"
#include "core/scene/component.h"
#include "core/ui/ui_rect.h"

namespace bm {

class Canvas;

class RectTransform : public Component {
public:
    static void reflect(ClassBuilder<RectTransform>& c);

    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{};              // pixels
    Vec2 size{100.0f, 100.0f};  // pixels, before the object's scale
    Vec2 pivot{0.5f, 0.5f};

    // The nearest canvas on this object or above it; null when there is none.
    Canvas* canvas() const;
    // Without a canvas the anchor is taken on an empty canvas at the screen's corner.
    UiRect screenRect() const;
};

}  // namespace bm
