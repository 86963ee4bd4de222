/*
 * Launches the bullet once and leaves its removal to a routine started in the same call.
 */
#include "combat/aoe_bullet.h"

#include "core/bodies/rigidbody_2d.h"
#include "core/engine/engine.h"

namespace bm {

void AOEBullet::reflect(ClassBuilder<AOEBullet>& c) {
    c.field("speed", &AOEBullet::speed);
    c.field("rb", &AOEBullet::rb);
    c.field("delay", &AOEBullet::delay);
}

void AOEBullet::awake() {
    // Speed and direction are read only here; changing `speed` later does not affect the flight.
    rb->setVelocity(transform().right() * speed);
    startRoutine("SelfDestruct", SelfDestruct());
}

Routine AOEBullet::SelfDestruct() {
    co_await wait(delay);
    engine().destroy(gameObject());
}

}  // namespace bm
