/*
 * Moves a kinematic body by sweeping it ahead and cutting each move short at the nearest hit.
 * fixedUpdate turns targetVelocity.x and the accumulated velocity.y into two calls of Move, which
 * share velocity, the hit buffers and the ground findings. The normal found by one step's vertical
 * pass gives the slope direction for the next step's horizontal pass. onEnable has to find the
 * Rigidbody2D before the first physics step, because Move uses rb2d unchecked.
 */
#include "player/physics_object.h"

#include <algorithm>
#include <span>

#include "core/bodies/collider_2d.h"
#include "core/bodies/physics_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/engine/engine.h"

namespace bm {

float PhysicsObject::gravityModifier = 2.8f;

void PhysicsObject::reflect(ClassBuilder<PhysicsObject>& c) {
    c.field("minGroundNormalY", &PhysicsObject::minGroundNormalY);
    c.staticField("gravityModifier", &PhysicsObject::gravityModifier);
    c.field("targetVelocity", &PhysicsObject::targetVelocity);
    c.field("grounded", &PhysicsObject::grounded);
    c.field("groundNormal", &PhysicsObject::groundNormal);
    c.field("rb2d", &PhysicsObject::rb2d);
    c.field("velocity", &PhysicsObject::velocity);
}

PhysicsObject::PhysicsObject() { hitBufferList.reserve(kHitBufferSize); }

void PhysicsObject::onEnable() {
    rb2d = Ref<Rigidbody2D>(gameObject().getComponent<Rigidbody2D>());
    if (rb2d) rider.attach(*rb2d, contactFilter, std::span(hitBuffer), shellRadius);
}

void PhysicsObject::onDisable() { rider.detach(); }

void PhysicsObject::start() {
    contactFilter.useTriggers = false;
    contactFilter.setLayerMask(engine().system<Physics2D>()->layerCollisionMask(gameObject().layer));
}

void PhysicsObject::update() { targetVelocity = Vec2{}; }

void PhysicsObject::fixedUpdate() {
    float dt = engine().clock().deltaTime();
    rider.carry();
    groundCollider = nullptr;
    Vec2 gravity = engine().system<Physics2D>()->gravity();
    // velocity.y carries over between steps, so falls accelerate and a jump written in the frame
    // tick lasts. velocity.x is replaced, so a sideways push has to go through targetVelocity.
    velocity.y += gravityModifier * gravity.y * dt;
    velocity.x = targetVelocity.x;
    grounded = false;

    Vec2 deltaPosition = velocity * dt;
    // The ground's tangent, pointing right: (1, 0) on level ground, (0, 0) before the first landing.
    Vec2 moveAlongGround{groundNormal.y, -groundNormal.x};
    // With a zero tangent this pass has length 0, so a body that has not landed yet cannot move
    // sideways.
    Move(moveAlongGround * deltaPosition.x, false);
    Move(Vec2{0.0f, deltaPosition.y}, true);
    rider.standOn(groundCollider);
}

void PhysicsObject::Move(Vec2 move, bool vertical) {
    float distance = move.magnitude();
    if (distance > minMoveDistance) {
        int count = rb2d->cast(move, contactFilter, std::span(hitBuffer), distance + shellRadius);
        hitBufferList.clear();
        for (int i = 0; i < count; ++i) {
            const RaycastHit2D& hit = hitBuffer[static_cast<size_t>(i)];
            // A one-way platform only holds a body that falls onto its top.
            if (hit.oneWay) {
                bool fromAbove = (hit.normal - Vec2{0.0f, 1.0f}).sqrMagnitude() < 1e-10f;
                if (!(vertical && fromAbove && velocity.y < 0.0f)) continue;
            }
            hitBufferList.push_back(hit);
        }
        for (const RaycastHit2D& hit : hitBufferList) {
            Vec2 normal = hit.normal;
            if (normal.y > minGroundNormalY) {
                grounded = true;
                if (vertical) {
                    groundNormal = normal;
                    groundCollider = hit.collider;
                    // Without its x, the normal of a slope cannot push the falling body sideways.
                    // Normal (0.6, 0.8) and velocity (0, -5) give projection -4, and velocity.y
                    // becomes -1.8.
                    normal.x = 0.0f;
                }
            }
            float projection = velocity.dot(normal);
            if (projection < 0.0f) velocity = velocity - normal * projection;
            // Negative when the surface is nearer than the shell: the body is pushed back out.
            float modifiedDistance = hit.distance - shellRadius;
            // A move of 0.10 is cast 0.11 far; a hit at 0.05 leaves 0.04 to travel.
            distance = std::min(distance, modifiedDistance);
        }
    }
    float length = move.magnitude();
    Vec2 direction = length > 0.00001f ? move / length : Vec2{};
    rb2d->setPosition(rb2d->position() + direction * distance);
}

}  // namespace bm
