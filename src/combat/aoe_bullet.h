#pragma once
// The spell bullet: at creation it flies off along its own right axis at
// `speed` and removes itself `delay` seconds of game time later (SelfDestruct).
// Hitting something does not stop it; the damage is a projectile's, on the same object.
#include "core/data/type_registry.h"
#include "core/routine/routine.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Rigidbody2D;

class AOEBullet : public Behaviour {
public:
    static void reflect(ClassBuilder<AOEBullet>& c);

    float speed = 20.0f;  // world units per second
    Ref<Rigidbody2D> rb;  // a dynamic body, usually without gravity
    float delay = 1.0f;   // lifetime, scaled seconds

    void awake() override;

private:
    Routine SelfDestruct();
};

}  // namespace bm
