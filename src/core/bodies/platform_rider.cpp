/*
 * Works out how far a surface has moved by comparing its position with one remembered earlier, and
 * sweeps the body standing on it by the same amount. standOn picks the surface and remember notes
 * where ground, rider and parent are; carry measures against those notes and then takes new ones.
 * A repeated carry with nothing moved in between therefore does nothing, so it can run several
 * times around one step.
 */
#include "core/bodies/platform_rider.h"

#include <algorithm>

#include "core/bodies/collider_2d.h"
#include "core/bodies/physics_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/engine/engine.h"
#include "core/scene/game_object.h"

namespace bm {

namespace {
// Moves below this (world units) are rounding, not a platform moving.
constexpr float kStill = 1e-6f;

// Two colliders without a body match only when they are the same collider; a missing body never
// counts as a shared one.
bool sameBody(const Collider2D& a, const Collider2D& b) {
    if (&a == &b) return true;
    Rigidbody2D* body = b.attachedRigidbody();
    return body && a.attachedRigidbody() == body;
}
}  // namespace

void PlatformRider::attach(Rigidbody2D& body, const ContactFilter2D& filter, std::span<RaycastHit2D> buffer,
                           float shell) {
    // Leaves the previous binding first, so the rider is never registered twice.
    detach();
    physics_ = body.engine().system<Physics2D>();
    body_ = Ref<Rigidbody2D>(&body);
    filter_ = &filter;
    buffer_ = buffer;
    shell_ = shell;
    physics_->addRider(*this);
}

void PlatformRider::detach() {
    if (physics_) physics_->removeRider(*this);
    physics_ = nullptr;
    body_ = Ref<Rigidbody2D>();
    ground_ = Ref<Collider2D>();
}

void PlatformRider::remember() {
    Rigidbody2D& body = *body_;
    groundAt_ = ground_->gameObject().transform().position();
    riderAt_ = body.position();
    GameObject* parent = body.gameObject().parent();
    parent_ = parent ? Ref<GameObject>(parent) : Ref<GameObject>();
    parentAt_ = parent ? parent->transform().position() : Vec2{};
}

void PlatformRider::standOn(Collider2D* ground) {
    ground_ = ground ? Ref<Collider2D>(ground) : Ref<Collider2D>();
    if (ground && body_) remember();
}

void PlatformRider::carry() {
    Rigidbody2D* body = body_.get();
    Collider2D* ground = ground_.get();
    if (!body || !ground) return;
    // Riding ends here until standOn names a surface again.
    if (!ground->isActiveAndEnabled() || !body->isActiveAndEnabled()) {
        ground_ = Ref<Collider2D>();
        return;
    }
    GameObject* parent = body->gameObject().parent();
    if (parent != parent_.get()) {  // re-parented in between: where it stands now is new
        remember();
        return;
    }
    // The parent's share is taken out of both differences. If a boat carries rider and platform 2
    // units, byOthers and move are both 0, and the rider is not moved a second time.
    Vec2 byParent = parent ? parent->transform().position() - parentAt_ : Vec2{};
    Vec2 byOthers = body->position() - riderAt_ - byParent;
    if (byOthers.sqrMagnitude() > kStill * kStill) {  // moved off by something else
        ground_ = Ref<Collider2D>();
        return;
    }
    Vec2 move = ground->gameObject().transform().position() - groundAt_ - byParent;
    float distance = move.magnitude();
    if (distance > kStill) {
        Vec2 direction = move / distance;
        // Sweeps a shell further than the move, so an obstacle just past the end still keeps its
        // gap.
        int count = body->cast(direction, *filter_, buffer_, distance + shell_);
        for (int i = 0; i < count; ++i) {
            const RaycastHit2D& hit = buffer_[static_cast<size_t>(i)];
            if (hit.oneWay || sameBody(*hit.collider, *ground)) continue;
            // With a move of 0.5, a shell of 0.01 and a wall at 0.3, the body goes 0.29. The floor
            // of 0 keeps a hit inside the shell from pushing it backwards.
            distance = std::min(distance, std::max(0.0f, hit.distance - shell_));
        }
        body->setPosition(body->position() + direction * distance);
    }
    // Also runs after a blocked move, so the part cut off is dropped and not caught up later.
    remember();
}

}  // namespace bm
