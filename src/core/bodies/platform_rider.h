#pragma once
// Carrying for bodies that move themselves by sweeps (the characters): a body
// standing on something that is moved by setting its position — a moving
// platform, a lift — goes along with it.
//
// The rider decides: after each of its steps it says what it stood on
// (standOn). It is then carried by as much as that surface's object moves:
// at the end of each physics step, after every behaviour's physics tick (so a
// platform that moves after the rider in the same step is caught up at once),
// at the end of each frame (for what moved in the frame tick, a lift) and at
// the start of the rider's own next step. So a platform rising under a standing body lifts it instead of
// swallowing it, at any speed and whichever of the two moves first; a platform
// going down or sideways takes the body along instead of sliding away under
// it. The carry move is swept: walls and ceilings stop it (the shell kept), the
// platform itself (every collider of its body) and one-way platforms never do.
//
// A rider that something else moved in between is not carried: a parent that
// moved it (a boat it is the child of) already did, and a teleport (a door)
// took it off the platform.
#include <span>

#include "core/bodies/contact_filter_2d.h"
#include "core/bodies/raycast_hit_2d.h"
#include "core/math/vec2.h"
#include "core/scene/ref.h"

namespace bm {

class Collider2D;
class GameObject;
class Physics2D;
class Rigidbody2D;

class PlatformRider {
public:
    PlatformRider() = default;
    PlatformRider(const PlatformRider&) = delete;
    PlatformRider& operator=(const PlatformRider&) = delete;
    ~PlatformRider() { detach(); }

    // Binds the rider to `body`, sweeping through `filter` into the caller's `buffer` (no
    // allocation) and keeping `shell` world units from what it runs into. The filter and
    // buffer must outlive the binding.
    void attach(Rigidbody2D& body, const ContactFilter2D& filter, std::span<RaycastHit2D> buffer, float shell);
    void detach();
    // Moves the body along with what it stands on, as far as that moved since it was last
    // looked at.
    void carry();
    // What the body stands on after its step (null: nothing).
    void standOn(Collider2D* ground);
    // The surface being ridden, or null.
    Collider2D* ground() const { return ground_.get(); }

private:
    void remember();

    Physics2D* physics_ = nullptr;
    Ref<Rigidbody2D> body_;
    const ContactFilter2D* filter_ = nullptr;
    std::span<RaycastHit2D> buffer_;
    float shell_ = 0.0f;

    Ref<Collider2D> ground_;
    Vec2 groundAt_{};  // the ground object's world position when last looked at
    Vec2 riderAt_{};   // the rider's world position then
    Ref<GameObject> parent_;  // the rider's parent then, and its world position
    Vec2 parentAt_{};
};

}  // namespace bm
