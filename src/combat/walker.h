#pragma once
// The ground monster: a kinematic body (PhysicsObject) whose wanted speed is
// set each frame by ComputeVelocity. A Bug patrols, turning at walls and
// ledges (two rays each way); a Zombie sits still until the player comes
// within `attentionRange` on both axes, then follows the player for good,
// jumping at walls. Its health and hurt reaction are the EnemyBase on the same
// object, which writes the knock-back into `directionSmooth`, `launch`,
// `direction` and `velocity.y`; while the monster recovers from a hit it keeps
// sliding and takes no decisions.
//
// The walker mirrors itself (its own x scale) by the way it moves, and sets
// `graphic`'s x scale to +1 or -1 as it turns; a graphic under the mirrored
// walker at scale -1 is drawn unmirrored, so point `graphic` at an empty child
// when the picture should face the way the monster walks.
//
// Animation parameters of the EnemyBase's animator: bool "grounded", float
// "velocityX" (0..1 of `maxSpeed`). Rays ignore the walker's own colliders;
// ground on layer 14 counts as no ground.
#include <memory>

#include "core/audio/audio_clip.h"
#include "core/bodies/raycast_hit_2d.h"
#include "core/data/field_codec.h"
#include "core/data/type_registry.h"
#include "core/math/vec2.h"
#include "core/scene/ref.h"
#include "player/physics_object.h"

namespace bm {

class EnemyBase;

enum class EnemyType { Bug = 0, Zombie = 1 };

template <>
struct EnumNames<EnemyType> {
    static constexpr const char* kType = "enemy type";
    static constexpr std::array<std::pair<EnemyType, const char*>, 2> kNames{{
        {EnemyType::Bug, "Bug"},
        {EnemyType::Zombie, "Zombie"},
    }};
};

class Walker : public PhysicsObject {
public:
    static void reflect(ClassBuilder<Walker>& c);

    // Ground on this layer counts as missing for the ledge rays.
    static constexpr int kNoGroundLayer = 14;
    // Length of a following walker's ledge rays: it walks off ledges after the player.
    static constexpr float kFollowLedgeRay = 200.0f;
    static constexpr float kNeverStopRange = 1e10f;

    Ref<EnemyBase> enemyBase;  // found on the own object at creation
    Ref<GameObject> graphic;
    int layerMask = -1;  // layers the wall and ledge rays can hit (bit n: layer n)
    EnemyType enemyType = EnemyType::Bug;
    float attentionRange = 0.0f;       // world units, per axis, strict
    float changeDirectionEase = 1.0f;  // per second
    float direction = 1.0f;            // wanted direction: -1, 0 or +1
    Vec2 distanceFromPlayer{};         // player minus walker, every frame
    float directionSmooth = 1.0f;
    bool followPlayer = false;  // never cleared once set
    float hurtLaunchPower = 10.0f;
    float jumpPower = 7.0f;  // world units per second
    float launch = 0.0f;     // knock-back push, decaying at rate 1 per second
    float maxSpeed = 7.0f;   // world units per second
    float maxSpeedDeviation = 0.0f;
    bool neverStopFollowing = false;
    Vec2 origScale{1.0f, 1.0f};
    Vec2 rayCastSize{1.5f, 1.0f};  // x: wall rays, y: ledge rays (world units)
    Vec2 rayCastSizeOrig{1.5f, 1.0f};
    Vec2 rayCastOffset{};  // x: sideways offset of the ledge rays; y: height of the wall rays
    RaycastHit2D rightWall, leftWall, rightLedge, leftLedge;
    float sitStillMultiplier = 1.0f;
    bool sitStillWhenNotFollowing = false;
    std::shared_ptr<const AudioClip> jumpSound;
    std::shared_ptr<const AudioClip> stepSound;

    void start() override;
    void update() override;

    void ComputeVelocity();
    void Jump();
    void PlayJumpSound();
    void PlayStepSound();

private:
    RaycastHit2D ray(Vec2 origin, Vec2 direction, float length) const;
    void watchForPlayer();
    void lookForWallsAndLedges();
    static bool noGround(const RaycastHit2D& hit);
    void playWithRandomPitch(const std::shared_ptr<const AudioClip>& clip);
};

}  // namespace bm
