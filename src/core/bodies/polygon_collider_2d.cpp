/*
 * Gives the physics world the collider's points, shifted by its offset, as a polygon.
 */
#include "core/bodies/polygon_collider_2d.h"

namespace bm {

void PolygonCollider2D::reflect(ClassBuilder<PolygonCollider2D>& c) {
    c.base<Collider2D>();
    c.property("points", &PolygonCollider2D::points, &PolygonCollider2D::setPoints);
}

physics::ShapeDef PolygonCollider2D::shape() const {
    // Shifts a copy, so rebuilding the shape never adds the offset twice.
    std::vector<Vec2> shifted = points_;
    for (auto& p : shifted) p += offset();
    return physics::ShapeDef::polygon(shifted);
}

}  // namespace bm
