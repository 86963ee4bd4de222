#pragma once
// A 2D rigid body. Its position is its object's world position. Kinematic
// bodies move only when code moves them (their position, a movePosition target
// or a velocity); dynamic ones are also moved by the physics world (gravity,
// forces, collisions). Whatever the world's step moved is written back to the
// object after that step. Colliders on the object and its descendants (up to
// the next body) belong to it.
#include <span>
#include <string>

#include "core/bodies/contact_filter_2d.h"
#include "core/bodies/raycast_hit_2d.h"
#include "core/data/type_registry.h"
#include "core/physics/handle.h"
#include "core/scene/component.h"

namespace bm {

class Physics2D;

class Rigidbody2D : public Component {
public:
    static void reflect(ClassBuilder<Rigidbody2D>& c);

    // "Dynamic", "Kinematic" or "Static".
    std::string bodyType() const { return bodyType_; }
    void setBodyType(std::string type);
    bool isKinematic() const { return bodyType_ == "Kinematic"; }
    void setIsKinematic(bool kinematic) { setBodyType(kinematic ? "Kinematic" : "Dynamic"); }

    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);
    float friction() const { return friction_; }
    void setFriction(float f);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    Vec2 position() const;
    // Takes effect at once: the next query sees the body there.
    void setPosition(Vec2 p);
    // Force (mass × world units / s²) acting through the next physics step.
    void addForce(Vec2 force);
    // Impulse (mass × world units / s): changes the velocity at once.
    void addImpulse(Vec2 impulse);
    // Reach `target` during the next step, colliding on the way.
    void movePosition(Vec2 target);

    // Sweeps every collider of the body along `direction` for `distance`; returns the count
    // written into `results` (sorted by distance; the body's own colliders never appear).
    int cast(Vec2 direction, const ContactFilter2D& filter, std::span<RaycastHit2D> results, float distance);

    void onEnable() override;
    void onDisable() override;

    physics::BodyId id() const { return id_; }

private:
    friend class Physics2D;
    Physics2D& physics() const;
    void applySettings();

    std::string bodyType_ = "Dynamic";
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float bounciness_ = 0.0f;
    float friction_ = 0.4f;
    Vec2 initialVelocity_{};
    physics::BodyId id_;
};

}  // namespace bm
