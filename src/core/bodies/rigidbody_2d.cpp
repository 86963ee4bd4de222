/*
 * Keeps a body's settings in fields and mirrors them into the physics world while the body has an
 * id there. The property setters store first and forward only with an id, so values set earlier
 * wait in the fields until applySettings sends them over together. Position has no copy here: it
 * is read from and written to the object's transform.
 */
#include "core/bodies/rigidbody_2d.h"

#include "core/bodies/physics_2d.h"
#include "core/engine/engine.h"
#include "core/scene/game_object.h"

namespace bm {

void Rigidbody2D::reflect(ClassBuilder<Rigidbody2D>& c) {
    c.property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::setBodyType);
    c.property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::setGravityScale);
    c.property("mass", &Rigidbody2D::mass, &Rigidbody2D::setMass);
    c.property("drag", &Rigidbody2D::drag, &Rigidbody2D::setDrag);
    c.property("bounciness", &Rigidbody2D::bounciness, &Rigidbody2D::setBounciness);
    c.property("friction", &Rigidbody2D::friction, &Rigidbody2D::setFriction);
    c.property("velocity", &Rigidbody2D::velocity, &Rigidbody2D::setVelocity);
}

Physics2D& Rigidbody2D::physics() const { return *engine().system<Physics2D>(); }

namespace {
// Falls back to Dynamic for any other text, but setBodyType has already refused unknown names.
physics::BodyType toWorld(const std::string& type) {
    if (type == "Kinematic") return physics::BodyType::Kinematic;
    if (type == "Static") return physics::BodyType::Static;
    return physics::BodyType::Dynamic;
}
}  // namespace

void Rigidbody2D::setBodyType(std::string type) {
    // Checked before anything is stored, so a refused name leaves the old type in place.
    if (type != "Dynamic" && type != "Kinematic" && type != "Static")
        throw std::invalid_argument("body type must be \"Dynamic\", \"Kinematic\" or \"Static\", not \"" + type + "\"");
    bodyType_ = std::move(type);
    if (id_) physics().world().setBodyType(id_, toWorld(bodyType_));
}

void Rigidbody2D::setGravityScale(float s) {
    gravityScale_ = s;
    if (id_) physics().world().setGravityScale(id_, s);
}
void Rigidbody2D::setMass(float m) {
    mass_ = m;
    if (id_) physics().world().setMass(id_, m);
}
void Rigidbody2D::setDrag(float d) {
    drag_ = d;
    if (id_) physics().world().setLinearDrag(id_, d);
}
void Rigidbody2D::setBounciness(float b) {
    bounciness_ = b;
    if (id_) physics().world().setBounciness(id_, b);
}
void Rigidbody2D::setFriction(float f) {
    friction_ = f;
    if (id_) physics().world().setFriction(id_, f);
}

// Once the body has an id the world's value counts, since steps change it; the stored one may be
// out of date.
Vec2 Rigidbody2D::velocity() const { return id_ ? physics().world().velocity(id_) : initialVelocity_; }
void Rigidbody2D::setVelocity(Vec2 v) {
    initialVelocity_ = v;
    if (id_) physics().world().setVelocity(id_, v);
}

Vec2 Rigidbody2D::position() const { return gameObject().transform().position(); }
void Rigidbody2D::setPosition(Vec2 p) { gameObject().transform().setPosition(p); }

void Rigidbody2D::addForce(Vec2 force) {
    // Without an id the force is dropped, not kept for later.
    if (id_) physics().world().addForce(id_, force);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
    if (!id_) return;
    // Avoids dividing by zero. An impulse of 6 on mass 2 adds 3 to the velocity.
    float m = mass_ > 0.0f ? mass_ : 1e-4f;
    setVelocity(velocity() + impulse / m);
}

void Rigidbody2D::movePosition(Vec2 target) {
    if (!id_) return;
    // Pending transform moves go to the world first, so the body heads for the target from where
    // its object is now.
    physics().sync();
    physics().world().movePosition(id_, target);
}

int Rigidbody2D::cast(Vec2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results,
                      float distance) {
    return physics().cast(*this, direction, filter, results, distance);
}

// Needs a valid id_, which is passed on unchecked.
void Rigidbody2D::applySettings() {
    auto& w = physics().world();
    w.setGravityScale(id_, gravityScale_);
    w.setMass(id_, mass_);
    w.setLinearDrag(id_, drag_);
    w.setBounciness(id_, bounciness_);
    w.setFriction(id_, friction_);
    w.setVelocity(id_, initialVelocity_);
}

void Rigidbody2D::onEnable() { physics().addBody(*this); }
void Rigidbody2D::onDisable() {
    // Read before the body leaves the world, so that applySettings can restore the motion when it
    // is enabled again.
    if (id_) initialVelocity_ = physics().world().velocity(id_);
    physics().removeBody(*this);
}

}  // namespace bm
