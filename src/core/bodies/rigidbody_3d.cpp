/*
 * Moves its object by its own integration, taking only gravity from the 2D physics.
 */
#include "core/bodies/rigidbody_3d.h"

#include "core/bodies/physics_2d.h"
#include "core/data/vec3_codec.h"
#include "core/engine/engine.h"

namespace bm {

void Rigidbody3D::reflect(ClassBuilder<Rigidbody3D>& c) {
    c.field("mass", &Rigidbody3D::mass);
    c.field("drag", &Rigidbody3D::drag);
    c.field("useGravity", &Rigidbody3D::useGravity);
    c.field("velocity", &Rigidbody3D::velocity);
    c.field("depth", &Rigidbody3D::depth);
}

void Rigidbody3D::fixedUpdate() {
    const float dt = engine().clock().deltaTime();
    // Gravity is added after this division, so it acts alike on every mass.
    Vec3 acceleration = pending_ / (mass > 0.0f ? mass : 1e-4f);
    pending_ = {};
    if (useGravity) {
        Vec2 g = engine().system<Physics2D>()->gravity();
        acceleration += Vec3{g.x, g.y, 0.0f};
    }
    velocity += acceleration * dt;
    // Drag 2 with dt 0.02 gives a factor of 1 / 1.04, about 0.96. For drag of 0 or more it stays
    // above 0, so drag slows but never reverses the motion.
    velocity = velocity * (1.0f / (1.0f + drag * dt));
    Transform& t = gameObject().transform();
    t.setPosition(t.position() + Vec2{velocity.x * dt, velocity.y * dt});
    depth += velocity.z * dt;
}

}  // namespace bm
