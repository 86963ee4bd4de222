/*
 * Steers through two velocities: decisions write `speed`, while update eases `speedEased` towards
 * it and moves the object by the eased one. The move comes first in update, so a new decision
 * shows from the next frame on. After it the order matters: chase sets the direction,
 * avoidGeometry may overrule it, and LookAt2D reads the eased velocity. EnemyBase writes both
 * velocities on a hit, so a knock-back acts at once and then fades as the easing pulls back
 * towards the chase.
 */
#include "combat/flyer.h"

#include <cmath>
#include <stdexcept>

#include "combat/enemy_base.h"
#include "core/bodies/physics_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/engine/engine.h"
#include "player/new_player.h"

namespace bm {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;

// Level with the target on an axis: no speed along it.
float sign(float v) { return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f; }
}  // namespace

void Flyer::reflect(ClassBuilder<Flyer>& c) {
    c.field("bomb", &Flyer::bomb);
    c.field("enemyBase", &Flyer::enemyBase);
    c.field("lookAtTarget", &Flyer::lookAtTarget);
    c.field("rayCastWidth", &Flyer::rayCastWidth);
    c.field("rayCastOffsetY", &Flyer::rayCastOffsetY);
    c.field("layerMask", &Flyer::layerMask);
    c.field("avoidGround", &Flyer::avoidGround);
    c.field("distanceFromPlayer", &Flyer::distanceFromPlayer);
    c.field("maxSpeedDeviation", &Flyer::maxSpeedDeviation);
    c.field("easing", &Flyer::easing);
    c.field("bombCounter", &Flyer::bombCounter);
    c.field("bombCounterMax", &Flyer::bombCounterMax);
    c.field("attentionRange", &Flyer::attentionRange);
    c.field("lifeSpan", &Flyer::lifeSpan);
    c.field("lifeSpanCounter", &Flyer::lifeSpanCounter);
    c.field("sawPlayer", &Flyer::sawPlayer);
    c.field("speedMultiplier", &Flyer::speedMultiplier);
    c.field("speed", &Flyer::speed);
    c.field("speedEased", &Flyer::speedEased);
    c.field("shootsBomb", &Flyer::shootsBomb);
    c.field("targetOffset", &Flyer::targetOffset);
    c.operation("ShootBomb", &Flyer::ShootBomb);
    c.operation("LookAt2D", &Flyer::LookAt2D);
}

void Flyer::start() {
    enemyBase = Ref<EnemyBase>(gameObject().getComponent<EnemyBase>());
    // A set target also holds update in its chase branch at any distance, which is what makes a
    // bomb home in.
    if (enemyBase->isBomb) lookAtTarget = Ref<GameObject>(&NewPlayer::Instance(engine())->gameObject());
    // Drawn once per flyer: a multiplier of 3 with a deviation of 0.5 ends up between 2.5 and 3.5.
    speedMultiplier += engine().random().range(-maxSpeedDeviation, maxSpeedDeviation);
}

void Flyer::update() {
    const float dt = engine().clock().deltaTime();
    NewPlayer& player = *NewPlayer::Instance(engine());
    const Vec2 target = player.transform().position() + targetOffset;
    const Vec2 own = transform().position();
    distanceFromPlayer = target - own;
    // Closes a share of the gap each frame: with easing 1 and a frame of 0.02 s, a flyer at rest
    // that wants speed 5 gets 0.1.
    speedEased += (speed - speedEased) * (dt * easing);
    transform().setPosition(own + speedEased * dt);

    const bool inRange =
        std::fabs(distanceFromPlayer.x) <= attentionRange && std::fabs(distanceFromPlayer.y) <= attentionRange;
    if (!inRange && !lookAtTarget) {
        // Only the wanted velocity is cleared, so a flyer leaving the range glides to its hover
        // instead of stopping dead.
        speed = Vec2{};
        // Judged where this frame's move has left the flyer.
        if (transform().position().y > target.y && sawPlayer) speed = Vec2{0.0f, -kSinkSpeed};
    } else {
        chase();
        if (player.frozen) {
            // Cleared again each frame while the player is frozen, which leaves one easing step of
            // motion at a time. The bomb timer stands still meanwhile.
            speedEased = Vec2{};
        } else if (shootsBomb) {
            // The count is kept while the flyer is out of range and resumes with the next chase.
            if (bombCounter > bombCounterMax) {
                ShootBomb();
                bombCounter = 0.0f;
            } else {
                bombCounter += dt;
            }
        }
    }
    if (avoidGround) avoidGeometry();
    if (lookAtTarget) LookAt2D();
    // Expiry goes through EnemyBase, so the flyer leaves its particles and loot as after a fatal
    // hit.
    if (lifeSpan != 0.0f) {
        if (lifeSpanCounter < lifeSpan)
            lifeSpanCounter += dt;
        else
            enemyBase->Die();
    }
}

void Flyer::chase() {
    sawPlayer = true;
    // Each axis gets the full multiplier, so a diagonal chase is faster: 3 per axis makes about
    // 4.24 overall.
    speed.x = speedMultiplier * sign(distanceFromPlayer.x);
    speed.y = speedMultiplier * sign(distanceFromPlayer.y);
}

void Flyer::avoidGeometry() {
    // The right ray's answer can be overwritten by the left one's in the same frame.
    const Vec2 own = transform().position();
    const Vec2 origin{own.x, own.y + rayCastOffsetY};
    Physics2D& physics = *engine().system<Physics2D>();
    // A mask of -1 converts to all 32 bits set, so every layer counts.
    const auto mask = static_cast<uint32_t>(layerMask);
    const Rigidbody2D* self = gameObject().getComponent<Rigidbody2D>();
    rayCastHit = physics.raycast(origin, {1.0f, 0.0f}, rayCastWidth, mask, false, self);
    // Sets the sign instead of flipping it: 3 and -3 both become -3, so a flyer already turning
    // away keeps its course.
    if (rayCastHit) speed.x = -std::fabs(speed.x);
    rayCastHit = physics.raycast(origin, {-1.0f, 0.0f}, rayCastWidth, mask, false, self);
    if (rayCastHit) speed.x = std::fabs(speed.x);
    rayCastHit = physics.raycast(origin, {0.0f, -1.0f}, rayCastWidth, mask, false, self);
    if (rayCastHit) speed.y = std::fabs(speed.x);
}

void Flyer::ShootBomb() {
    if (!bomb) throw std::runtime_error("Flyer.bomb is not set: nothing to drop");
    engine().instantiate(*bomb, transform().position());
}

void Flyer::LookAt2D() {
    // Flight straight down gives -90 + 90 = 0 and flight to the right gives 90, so an unrotated
    // flyer faces down.
    const float angle = std::atan2(speedEased.y, speedEased.x) * kDegreesPerRadian + 90.0f;
    transform().setLocalRotation(transform().localRotationY(), angle);
}

}  // namespace bm
