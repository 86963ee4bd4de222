#pragma once
// The base of every character that walks on solid ground (the player, the
// walking monster). It drives a kinematic 2D body itself: at each physics step
// it adds gravity to its own velocity, then moves in two passes, first along
// the ground's tangent and then vertically. Each pass sweeps the body's shapes
// ahead, stops `shellRadius` short of what it would hit, removes the part of
// the velocity that points into the surfaces met and notes whether one of them
// is ground.
//
// Controllers decide in the frame tick (they write `targetVelocity.x` and
// change `velocity.y` for jumps and knock-backs); the body moves only in the
// physics tick and reports `grounded` back.
//
// Standing on something moved by its position (a moving platform, a lift), the
// body goes along with it before its own passes (PlatformRider).
//
// A derived class that defines its own start() or update() replaces the base's
// (the contact filter set-up, and zeroing `targetVelocity`); they are not chained.
#include <array>
#include <vector>

#include "core/bodies/contact_filter_2d.h"
#include "core/bodies/platform_rider.h"
#include "core/bodies/raycast_hit_2d.h"
#include "core/data/type_registry.h"
#include "core/math/vec2.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Rigidbody2D;

class PhysicsObject : public Behaviour {
public:
    static void reflect(ClassBuilder<PhysicsObject>& c);

    static constexpr float minMoveDistance = 0.001f;  // world units; shorter moves are not swept
    static constexpr float shellRadius = 0.01f;       // world units kept between the body and a surface
    static constexpr int kHitBufferSize = 16;

    // Multiplier on the physics world's gravity, one value for every body of the
    // process: the player's controller rewrites it every frame, monsters included.
    static float gravityModifier;

    PhysicsObject();

    // A surface whose unit normal has y strictly above this is ground (about 49 degrees).
    float minGroundNormalY = 0.65f;
    // Wanted velocity from the controller; only x is used (world units per second).
    Vec2 targetVelocity{};
    // A pass of the latest physics step touched ground.
    bool grounded = false;
    // Normal of the last ground touched in a vertical pass; kept while airborne.
    Vec2 groundNormal{};
    Ref<Rigidbody2D> rb2d;
    Vec2 velocity{};  // world units per second
    ContactFilter2D contactFilter;

    void onEnable() override;
    void onDisable() override;
    // Reports solids only, on the layers this body's layer collides with.
    void start() override;
    void update() override;
    void fixedUpdate() override;

protected:
    // Sweeps the body along `move` and moves it as far as it can go; `vertical` is the second pass.
    void Move(Vec2 move, bool vertical);

private:
    // Both are sized once here and reused by every pass, so a physics step allocates nothing.
    std::array<RaycastHit2D, kHitBufferSize> hitBuffer{};
    std::vector<RaycastHit2D> hitBufferList;
    PlatformRider rider;
    Collider2D* groundCollider = nullptr;  // ground met by this step's vertical pass
};

}  // namespace bm
