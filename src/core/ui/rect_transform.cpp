/*
 * Computes a widget's pixel rectangle from its canvas, its own layout fields and the scale of its
 * object.
 */
#include "core/ui/rect_transform.h"

#include <cmath>

#include "core/scene/game_object.h"
#include "core/ui/canvas.h"

namespace bm {

void RectTransform::reflect(ClassBuilder<RectTransform>& c) {
    c.field("anchor", &RectTransform::anchor);
    c.field("offset", &RectTransform::offset);
    c.field("size", &RectTransform::size);
    c.field("pivot", &RectTransform::pivot);
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

UiRect RectTransform::screenRect() const {
    UiRect area;
    if (const Canvas* c = canvas()) area = c->rect();
    // On an 800 by 600 canvas at (0, 0), anchor (1, 0) and offset (-10, 10) give the point (790,
    // 10). With pivot (1, 0) and a 100 by 20 size at scale 1, the rect starts at (690, 10).
    Vec2 point{area.x + anchor.x * area.width + offset.x, area.y + anchor.y * area.height + offset.y};
    // Mirroring does not turn a widget inside out: only the size of the scale counts.
    const Affine2 world = transform().worldMatrix();
    Vec2 scaled{size.x * world.xAxis.magnitude(), size.y * world.yAxis.magnitude()};
    return {point.x - pivot.x * scaled.x, point.y - pivot.y * scaled.y, scaled.x, scaled.y};
}

}  // namespace bm
