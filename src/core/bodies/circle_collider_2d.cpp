/*
 * Supplies the circle shape that the base collider sends to the physics world, and reflects its
 * radius with an above-zero check.
 */
#include "core/bodies/circle_collider_2d.h"

namespace bm {

void CircleCollider2D::reflect(ClassBuilder<CircleCollider2D>& c) {
    c.base<Collider2D>();
    c.property("radius", &CircleCollider2D::radius, &CircleCollider2D::setRadius,
               {[](const float& r) { return r > 0.0f; }, "a radius above 0"});
}

physics::ShapeDef CircleCollider2D::shape() const { return physics::ShapeDef::circle(radius_, offset()); }

}  // namespace bm
