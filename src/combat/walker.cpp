/*
 * Turns the player's position, wall and ledge rays and knock-back into a target velocity once a
 * frame. ComputeVelocity first eases directionSmooth toward direction and adds launch, and after
 * that lets watchForPlayer and lookForWallsAndLedges decide, so a new direction affects the speed
 * from the next frame on. start() has to run before this, because it finds the EnemyBase whose
 * recovery counter, animator and audio source the other methods use.
 */
#include "combat/walker.h"

#include <cmath>

#include "combat/enemy_base.h"
#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/bodies/physics_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/engine/engine.h"
#include "player/new_player.h"
#include "player/recovery_counter.h"

namespace bm {

namespace {
// Speeds between these do not turn the graphic.
constexpr float kTurnThreshold = 0.01f;
}  // namespace

void Walker::reflect(ClassBuilder<Walker>& c) {
    c.base<PhysicsObject>();
    c.field("enemyBase", &Walker::enemyBase);
    c.field("graphic", &Walker::graphic);
    c.field("layerMask", &Walker::layerMask);
    c.field("enemyType", &Walker::enemyType);
    c.field("attentionRange", &Walker::attentionRange);
    c.field("changeDirectionEase", &Walker::changeDirectionEase);
    c.field("direction", &Walker::direction);
    c.field("distanceFromPlayer", &Walker::distanceFromPlayer);
    c.field("directionSmooth", &Walker::directionSmooth);
    c.field("followPlayer", &Walker::followPlayer);
    c.field("hurtLaunchPower", &Walker::hurtLaunchPower);
    c.field("jumpPower", &Walker::jumpPower);
    c.field("launch", &Walker::launch);
    c.field("maxSpeed", &Walker::maxSpeed);
    c.field("maxSpeedDeviation", &Walker::maxSpeedDeviation);
    c.field("neverStopFollowing", &Walker::neverStopFollowing);
    c.field("origScale", &Walker::origScale);
    c.field("rayCastSize", &Walker::rayCastSize);
    c.field("rayCastSizeOrig", &Walker::rayCastSizeOrig);
    c.field("rayCastOffset", &Walker::rayCastOffset);
    c.field("sitStillMultiplier", &Walker::sitStillMultiplier);
    c.field("sitStillWhenNotFollowing", &Walker::sitStillWhenNotFollowing);
    c.field("jumpSound", &Walker::jumpSound);
    c.field("stepSound", &Walker::stepSound);
    c.operation("Jump", &Walker::Jump);
    c.operation("PlayJumpSound", &Walker::PlayJumpSound);
    c.operation("PlayStepSound", &Walker::PlayStepSound);
}

void Walker::start() {
    enemyBase = Ref<EnemyBase>(gameObject().getComponent<EnemyBase>());
    origScale = transform().localScale();
    rayCastSizeOrig = rayCastSize;
    // With maxSpeed 7 and a deviation of 2 the top speed lands between 5 and 7. The deviation has
    // to stay below maxSpeed, since ComputeVelocity divides by the result.
    maxSpeed -= engine().random().range(0.0f, maxSpeedDeviation);
    launch = 0.0f;
    if (enemyType == EnemyType::Zombie) {
        direction = 0.0f;
        directionSmooth = 0.0f;
    }
}

void Walker::update() { ComputeVelocity(); }

void Walker::ComputeVelocity() {
    Vec2 move{};
    NewPlayer& player = *NewPlayer::Instance(engine());
    // While the player is frozen, move stays zero and the easing, the launch decay and the
    // decisions pause with their values kept.
    if (!player.frozen) {
        const float dt = engine().clock().deltaTime();
        const Vec2 own = transform().position();
        distanceFromPlayer = player.transform().position() - own;
        // Closes the fraction changeDirectionEase * dt of the gap each frame. With ease 1, dt 0.02
        // and a turn from 1 to -1, directionSmooth goes 1, 0.96, 0.9208. A fraction above 1 would
        // overshoot.
        directionSmooth += changeDirectionEase * dt * (direction * sitStillMultiplier - directionSmooth);
        move.x = launch + directionSmooth;
        launch += (0.0f - launch) * dt;
        transform().setLocalScale({move.x < 0.0f ? -origScale.x : origScale.x, origScale.y});

        // A hurt walker slides on with its knock-back and decides nothing.
        if (!enemyBase->recoveryCounter->recovering) {
            const Vec2 scale = transform().localScale();
            const float graphicX = graphic->transform().localScale().x;
            // The turn happens only when the graphic's x scale is exactly -1 or 1, and it replaces
            // the graphic's y scale with the walker's.
            if (move.x > kTurnThreshold && graphicX == -1.0f) graphic->transform().setLocalScale({1.0f, scale.y});
            if (move.x < -kTurnThreshold && graphicX == 1.0f) graphic->transform().setLocalScale({-1.0f, scale.y});
            if (enemyType == EnemyType::Zombie) watchForPlayer();
            if (followPlayer) {
                rayCastSize.y = kFollowLedgeRay;
                direction = distanceFromPlayer.x < 0.0f ? -1.0f : 1.0f;
            } else {
                rayCastSize.y = rayCastSizeOrig.y;
            }
            lookForWallsAndLedges();
        }
    }
    Animator& animator = *enemyBase->animator;
    animator.SetBool("grounded", grounded);
    animator.SetFloat("velocityX", std::fabs(velocity.x) / maxSpeed);
    // Only x is steered here; Jump acts on velocity.y directly.
    targetVelocity = Vec2{move.x * maxSpeed, 0.0f};
}

// Leaving the range does not clear followPlayer, but with sitStillWhenNotFollowing the multiplier
// falls to 0 and the zombie eases to a halt until the player is near again. neverStopFollowing
// prevents this by widening the range on first sight.
void Walker::watchForPlayer() {
    if (std::fabs(distanceFromPlayer.x) < attentionRange && std::fabs(distanceFromPlayer.y) < attentionRange) {
        followPlayer = true;
        sitStillMultiplier = 1.0f;
        if (neverStopFollowing) attentionRange = kNeverStopRange;
    } else {
        sitStillMultiplier = sitStillWhenNotFollowing ? 0.0f : 1.0f;
    }
}

RaycastHit2D Walker::ray(Vec2 origin, Vec2 dir, float length) const {
    // The default layerMask of -1 casts to all bits set, so every layer can be hit.
    return engine().system<Physics2D>()->raycast(origin, dir, length, static_cast<uint32_t>(layerMask), false,
                                                 rb2d.get());
}

bool Walker::noGround(const RaycastHit2D& hit) {
    // The miss is tested first because hit.collider may be read only after a hit.
    return !hit || hit.collider->gameObject().layer == kNoGroundLayer;
}

void Walker::lookForWallsAndLedges() {
    // In this order, each seeing the direction the one before left: a later ray may undo a turn.
    const Vec2 own = transform().position();
    const Vec2 wallOrigin{own.x, own.y + rayCastOffset.y};
    rightWall = ray(wallOrigin, {1.0f, 0.0f}, rayCastSize.x);
    // A wall makes a follower jump and keep its direction, while a patroller turns round. A
    // patroller with walls close on both sides gets -1 here and 1 from the left ray, so it ends up
    // heading right.
    if (rightWall) {
        if (followPlayer && direction == 1.0f) Jump();
        if (!followPlayer) direction = -1.0f;
    }
    leftWall = ray(wallOrigin, {-1.0f, 0.0f}, rayCastSize.x);
    if (leftWall) {
        if (followPlayer && direction == -1.0f) Jump();
        if (!followPlayer) direction = 1.0f;
    }
    rightLedge = ray({own.x + rayCastOffset.x, own.y}, {0.0f, -1.0f}, rayCastSize.y);
    if (noGround(rightLedge) && direction == 1.0f) direction = -1.0f;
    leftLedge = ray({own.x - rayCastOffset.x, own.y}, {0.0f, -1.0f}, rayCastSize.y);
    if (noGround(leftLedge) && direction == -1.0f) direction = 1.0f;
}

void Walker::Jump() {
    if (!grounded) return;
    // Sets the vertical speed instead of adding to it, so the jump is equally strong whatever
    // velocity.y was.
    velocity.y = jumpPower;
    PlayJumpSound();
    PlayStepSound();
}

void Walker::PlayJumpSound() { playWithRandomPitch(jumpSound); }

void Walker::PlayStepSound() { playWithRandomPitch(stepSound); }

void Walker::playWithRandomPitch(const std::shared_ptr<const AudioClip>& clip) {
    AudioSource& source = *enemyBase->audioSource;
    source.setPitch(engine().random().range(0.6f, 1.0f));
    source.PlayOneShot(clip);
}

}  // namespace bm
