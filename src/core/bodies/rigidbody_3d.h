#pragma once
// A 3D-style rigid body for decoration that is thrown about in depth (a meteor
// flying at the screen): it takes forces, falls under the physics world's
// gravity when `useGravity` is set and moves its object in x and y, keeping z
// as its own `depth`. It collides with nothing; the 2D world never sees it.
//
// Integration at each physics step (dt): velocity += (forces / mass + gravity) × dt,
// velocity ×= 1 / (1 + drag × dt), then position += velocity × dt. A force acts
// through the next physics step only, as a push does.
#include "core/data/type_registry.h"
#include "core/math/vec3.h"
#include "core/scene/behaviour.h"

namespace bm {

class Rigidbody3D : public Behaviour {
public:
    static void reflect(ClassBuilder<Rigidbody3D>& c);

    float mass = 1.0f;  // above 0
    float drag = 0.0f;  // per second
    bool useGravity = true;
    Vec3 velocity{};    // world units per second
    float depth = 0.0f;  // z, world units

    // Mass × world units / s², acting through the next physics step.
    void addForce(Vec3 force) { pending_ += force; }
    Vec3 pendingForce() const { return pending_; }

    void fixedUpdate() override;

private:
    Vec3 pending_{};
};

}  // namespace bm
