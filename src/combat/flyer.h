#pragma once
// The flying monster, and the homing bomb. It moves its own object each frame
// by an eased velocity (a kinematic body, if it has one, only carries its
// colliders). Within `attentionRange` of the player's position plus
// `targetOffset` (inclusive, per axis) it flies at that point along both axes
// at `speedMultiplier`; out of range it hovers, or sinks slowly once it has
// seen the player. It can drop `bomb` every `bombCounterMax` seconds while
// chasing, steer clear of geometry with three rays, face its flight when it
// has a `lookAtTarget`, and expire after `lifeSpan`. A bomb is a flyer whose
// EnemyBase is marked `isBomb`: it chases the player at any distance and is
// blown up by its fuse, a bomb-mode AttackHit on a child.
//
// Speeds are 2D here; the game never moves anything along z.
#include <memory>

#include "core/bodies/raycast_hit_2d.h"
#include "core/data/object_template.h"
#include "core/data/type_registry.h"
#include "core/math/vec2.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class EnemyBase;

class Flyer : public Behaviour {
public:
    static void reflect(ClassBuilder<Flyer>& c);

    // Speed of the slow sink of a flyer that lost the player, world units per second.
    static constexpr float kSinkSpeed = 0.05f;

    std::shared_ptr<const ObjectTemplate> bomb;
    Ref<EnemyBase> enemyBase;  // found on the own object at creation
    Ref<GameObject> lookAtTarget;  // a bomb's is the player
    float rayCastWidth = 5.0f;     // length of the avoidance rays
    float rayCastOffsetY = 1.0f;   // height of their origin above the flyer
    int layerMask = -1;            // layers the avoidance rays can hit (bit n: layer n)
    RaycastHit2D rayCastHit;
    bool avoidGround = false;
    Vec2 distanceFromPlayer{};  // target point minus own position
    float maxSpeedDeviation = 0.0f;
    float easing = 1.0f;  // per second
    float bombCounter = 0.0f;     // seconds since the last bomb
    float bombCounterMax = 5.0f;  // seconds
    float attentionRange = 0.0f;  // world units, per axis, inclusive
    float lifeSpan = 0.0f;        // seconds; 0 lives for ever
    float lifeSpanCounter = 0.0f;
    bool sawPlayer = false;
    float speedMultiplier = 0.0f;  // chase speed per axis, world units per second
    Vec2 speed{};                  // wanted velocity
    Vec2 speedEased{};             // actual velocity
    bool shootsBomb = false;
    Vec2 targetOffset{0.0f, 2.0f};

    void start() override;
    void update() override;

    void ShootBomb();
    // Turns the flyer to face its flight: atan2 of the eased velocity plus 90 degrees.
    void LookAt2D();

private:
    void chase();
    void avoidGeometry();
};

}  // namespace bm
