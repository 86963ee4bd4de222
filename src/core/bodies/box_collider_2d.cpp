/*
 * Supplies the box shape that the base collider sends to the physics world, and reflects its size
 * with a both-sides-positive check.
 */
#include "core/bodies/box_collider_2d.h"

namespace bm {

void BoxCollider2D::reflect(ClassBuilder<BoxCollider2D>& c) {
    c.base<Collider2D>();
    c.property("size", &BoxCollider2D::size, &BoxCollider2D::setSize,
               {[](const Vec2& s) { return s.x > 0.0f && s.y > 0.0f; }, "[width, height], both above 0"});
}

physics::ShapeDef BoxCollider2D::shape() const { return physics::ShapeDef::box(size_, offset()); }

}  // namespace bm
