/*
 * Checks what sweeps, raycasts and overlap tests report about the colliders in a PhysicsWorld.
 * Each test places boxes, slopes, circles or polygons at known spots, runs queries and compares
 * the hits with distances and normals worked out by hand. The caller supplies the buffer, and the
 * returned count says how many of its entries belong to this query, so the count is checked before
 * entries are read. Sweeps and rays fill it nearest first. A filter holds a layer mask and a flag
 * for triggers; an empty one takes in every layer used here but no triggers.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/physics/physics_world.h"
#include "physics_fixture.h"

namespace bm::physics {
namespace {

using PhysicsWorldSweep = PhysicsFixture;
using PhysicsWorldRay = PhysicsFixture;
using PhysicsWorldOverlap = PhysicsFixture;

// The body's bottom starts at 1.5 and drops by 0.137 a move, so it lands in the eleventh move. The
// remaining moves push against the ground and must neither sink the body nor lift it off the shell
// distance.
TEST_F(PhysicsWorldSweep, BoxFallingOntoTheGroundRestsExactlyOneShellAbove) {
    addBox({0, -0.5f}, {20, 1});  // top at y = 0
    BodyId body = addBody(BodyType::Kinematic, {0.3f, 2.0f}, ShapeDef::box({0.8f, 1.0f}));
    // Fall in steps of a physics frame until landed, as the game's body would.
    for (int i = 0; i < 200; ++i) moveKinematic(body, {0, -0.137f});
    EXPECT_NEAR(world.bodyPosition(body).y - 0.5f, kShell, 1e-6f);
    // Landed: the next sweep reports the shell-sized gap with a straight-up normal.
    std::array<CastHit, 16> hits{};
    ASSERT_EQ(world.sweep(body, {0, -1}, 0.5f, {}, hits), 1u);
    EXPECT_NEAR(hits[0].distance, kShell, 1e-6f);
    EXPECT_EQ(hits[0].normal, (Vec2{0, 1}));
    EXPECT_FALSE(hits[0].oneWay);
    EXPECT_NEAR(hits[0].point.y, 0.0f, 1e-6f);
    // The fraction is the distance divided by the length of the sweep, which is 0.5 here.
    EXPECT_NEAR(hits[0].fraction, kShell / 0.5f, 1e-5f);
}

TEST_F(PhysicsWorldSweep, SlopeNormalsAreReportedExactly) {
    for (float ny : {0.65f, 0.66f}) {
        SCOPED_TRACE(ny);
        PhysicsWorld fresh;
        // Each pass starts with an empty world. Otherwise the second slope would lie over the
        // first and the sweep would report two hits.
        std::swap(world, fresh);
        addSlope({0, 0}, 6, ny);
        BodyId body = addBody(BodyType::Kinematic, {3, 10}, ShapeDef::box({0.5f, 1.0f}));
        std::array<CastHit, 16> hits{};
        ASSERT_EQ(world.sweep(body, {0, -1}, 20, {}, hits), 1u);
        EXPECT_NEAR(hits[0].normal.y, ny, 1e-6f);
        // The face rises to the right, so its normal leans to the left and x is negative.
        EXPECT_NEAR(hits[0].normal.x, -std::sqrt(1 - ny * ny), 1e-6f);
        // Lower right corner (3.25, 9.5) meets the face y = x * nx / ny.
        float nx = std::sqrt(1 - ny * ny);
        // For ny = 0.65 the face is at 3.25 * 1.169 = 3.80 under that corner, which leaves a
        // distance of about 5.70.
        EXPECT_NEAR(hits[0].distance, 9.5f - 3.25f * nx / ny, 1e-5f);
    }
}

TEST_F(PhysicsWorldSweep, CirclesAndPolygonsOnBothSides) {
    addBox({0, -0.5f}, {20, 1});
    std::array<Vec2, 5> pentagon{Vec2{-1, 0}, Vec2{1, 0}, Vec2{1.5f, 1}, Vec2{0, 2}, Vec2{-1.5f, 1}};
    ColliderId roof = world.createCollider({}, ShapeDef::polygon(pentagon));
    world.setColliderPose(roof, Pose{{0, 6}});  // its flat bottom at y = 6
    ColliderId ball = world.createCollider({}, ShapeDef::circle(1.0f));
    world.setColliderPose(ball, Pose{{5, 1}});  // resting on the ground

    BodyId round = addBody(BodyType::Kinematic, {0, 3}, ShapeDef::circle(0.5f));
    std::array<CastHit, 16> hits{};
    // The top of the circle is at 3.5 and the flat bottom of the roof at 6, so 2.5 remain. The
    // ball at x = 5 is out of the way.
    ASSERT_EQ(world.sweep(round, {0, 1}, 10, {}, hits), 1u);
    EXPECT_EQ(hits[0].collider, roof);
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-6f);
    EXPECT_EQ(hits[0].normal, (Vec2{0, -1}));
    ASSERT_EQ(world.sweep(round, {0, -1}, 10, {}, hits), 1u);
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-6f);

    std::array<Vec2, 3> wedge{Vec2{0, 0}, Vec2{1, 0}, Vec2{0.5f, -1}};  // a downward point
    BodyId spike = addBody(BodyType::Kinematic, {5, 5}, ShapeDef::polygon(wedge));
    // A sweep does not stop at the first collider: it goes on to the ground behind the ball and
    // reports both.
    ASSERT_EQ(world.sweep(spike, {0, -1}, 10, {}, hits), 2u) << "the ball, then the ground";
    EXPECT_EQ(hits[0].collider, ball);
    // The tip (5.5, 4) meets the ball's surface above x = 5.5.
    EXPECT_NEAR(hits[0].distance, 4.0f - (1 + std::sqrt(1.0f - 0.25f)), 1e-5f);
    // The tip touches 0.5 to the right of the centre of a ball of radius 1, so the normal's x is
    // 0.5 / 1.
    EXPECT_NEAR(hits[0].normal.x, 0.5f, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 4.0f, 1e-6f);
}

// The sweep itself does not apply the one-way rule. It reports the platform from both sides, and
// the flag together with the normal lets the caller decide whether it blocks.
TEST_F(PhysicsWorldSweep, OneWayPlatformsAreReportedWithTheirFlag) {
    ColliderId platform = addBox({0, 3}, {4, 0.5f}, 0, false, true);  // top at 3.25
    BodyId below = addBody(BodyType::Kinematic, {0, 1}, ShapeDef::box({1, 1}));
    BodyId above = addBody(BodyType::Kinematic, {0, 5}, ShapeDef::box({1, 1}));
    std::array<CastHit, 16> hits{};
    ASSERT_EQ(world.sweep(above, {0, -1}, 5, {}, hits), 2u) << "the platform, then the other body";
    EXPECT_EQ(hits[0].collider, platform);
    EXPECT_TRUE(hits[0].oneWay);
    EXPECT_LT((hits[0].normal - Vec2{0, 1}).sqrMagnitude(), 1e-10f) << "straight up from above";
    EXPECT_NEAR(hits[0].distance, 4.5f - 3.25f, 1e-6f);
    // From below the flag is still there; the normal points down, so a caller's rule rejects it.
    ASSERT_EQ(world.sweep(below, {0, 1}, 5, {}, hits), 2u);
    EXPECT_EQ(hits[0].collider, platform);
    EXPECT_TRUE(hits[0].oneWay);
    EXPECT_EQ(hits[0].normal, (Vec2{0, -1}));
    EXPECT_FALSE(hits[1].oneWay) << "the other body's box";
}

TEST_F(PhysicsWorldSweep, MoreHitsThanTheBufferKeepsTheNearestInOrder) {
    // 40 thin walls in a row, created far ones first so creation order is not distance order.
    std::vector<ColliderId> walls;
    // Index k holds the wall at x = 41 - k, so the last entry, walls[39], is the nearest one at x
    // = 2.
    for (int i = 39; i >= 0; --i) walls.push_back(addBox({2.0f + i, 0}, {0.1f, 4}));
    BodyId body = addBody(BodyType::Kinematic, {0, 0}, ShapeDef::box({1, 1}));
    std::array<CastHit, 16> hits{};
    // All 40 walls are within reach, so the count is capped by the buffer and the farther hits are
    // the ones dropped.
    ASSERT_EQ(world.sweep(body, {1, 0}, 100, {}, hits), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(hits[i].collider, walls[39 - i]);
        // The nearest wall's left face is at 1.95 and the body's right side at 0.5, which gives
        // 1.45; each further wall adds 1.
        EXPECT_NEAR(hits[i].distance, 1.45f + static_cast<float>(i), 1e-5f);
    }
    std::array<CastHit, 3> few{};
    ASSERT_EQ(world.sweep(body, {1, 0}, 100, {}, few), 3u);
    EXPECT_EQ(few[2].collider, walls[37]);
}

// A body with several colliders sweeps them together. The ground or the wall is reported once, at
// the distance of whichever shape gets there first.
TEST_F(PhysicsWorldSweep, AllShapesOfTheBodyAreSweptAndItsOwnAreNeverHit) {
    addBox({0, -0.5f}, {20, 1});
    ColliderId wall = addBox({5, 2}, {1, 4});
    BodyDef def;
    def.type = BodyType::Kinematic;
    def.position = {0, 2};
    BodyId body = world.createBody(def);
    world.createCollider(body, ShapeDef::box({1, 1}));
    ColliderId foot = world.createCollider(body, ShapeDef::circle(0.25f, {0, -1.0f}));  // lowest at 0.75
    ColliderId arm = world.createCollider(body, ShapeDef::box({1, 0.2f}, {1.5f, 0}));   // reaches x = 2
    // Reaches from y = -2.5 to 6.5, deep into the ground. If the plain sweeps below included it,
    // their distances would be 0.
    ColliderId sensor = world.createCollider(body, [] {
        ShapeDef d = ShapeDef::box({9, 9});
        d.isTrigger = true;
        return d;
    }());
    std::array<CastHit, 16> hits{};
    ASSERT_EQ(world.sweep(body, {0, -1}, 5, {}, hits), 1u);
    EXPECT_NEAR(hits[0].distance, 0.75f, 1e-6f) << "the foot leads";
    ASSERT_EQ(world.sweep(body, {1, 0}, 5, {}, hits), 1u);
    EXPECT_EQ(hits[0].collider, wall);
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-6f) << "the arm leads";
    // With triggers asked for, the body's big trigger is swept too, but nothing of its own is hit.
    std::size_t count = world.sweep(body, {1, 0}, 5, {~0u, true}, hits);
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_NE(hits[i].collider, foot);
        EXPECT_NE(hits[i].collider, arm);
        EXPECT_NE(hits[i].collider, sensor);
    }
    EXPECT_EQ(hits[0].distance, 0.0f) << "the trigger already overlaps the ground";
    world.setColliderEnabled(arm, false);
    ASSERT_EQ(world.sweep(body, {1, 0}, 5, {}, hits), 1u);
    // With the arm out, the main box leads: from its side at 0.5 to the wall's face at 4.5.
    EXPECT_NEAR(hits[0].distance, 4.0f, 1e-6f) << "a disabled shape is not swept";
}

// An overlap is reported whatever the direction of the sweep, even straight up and out of the
// ground, and its normal points the way out. Mere contact is different: it counts only when the
// sweep heads into the surface.
TEST_F(PhysicsWorldSweep, OverlappingAtTheStartGivesDistanceZeroAndAWayOut) {
    addBox({0, -0.5f}, {20, 1});
    BodyId sunk = addBody(BodyType::Kinematic, {0, 0.45f}, ShapeDef::box({1, 1}));  // 0.05 deep
    std::array<CastHit, 16> hits{};
    for (Vec2 d : {Vec2{0, -1}, Vec2{1, 0}, Vec2{0, 1}}) {
        ASSERT_EQ(world.sweep(sunk, d, 1, {}, hits), 1u);
        EXPECT_EQ(hits[0].distance, 0.0f);
        EXPECT_EQ(hits[0].normal, (Vec2{0, 1}));
        EXPECT_FALSE(std::isnan(hits[0].point.x) || std::isnan(hits[0].point.y));
    }
    // Resting exactly on the ground: hit only when moving into it.
    world.setBodyPosition(sunk, {0, 0.5f});
    ASSERT_EQ(world.sweep(sunk, {0, -1}, 1, {}, hits), 1u);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(world.sweep(sunk, {1, 0}, 1, {}, hits), 0u);
}

TEST_F(PhysicsWorldSweep, FilterSelectsLayersAndTriggers) {
    ColliderId near = addBox({0, -1}, {4, 1}, 3);
    ColliderId trigger = addBox({0, -3}, {4, 1}, 0, true);
    ColliderId far = addBox({0, -5}, {4, 1}, 5);
    BodyId body = addBody(BodyType::Kinematic, {0, 1}, ShapeDef::box({1, 1}));
    std::array<CastHit, 16> hits{};
    ASSERT_EQ(world.sweep(body, {0, -1}, 10, {}, hits), 2u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, far);
    // The mask has one bit per layer, so this keeps layer 5 only.
    ASSERT_EQ(world.sweep(body, {0, -1}, 10, {1u << 5}, hits), 1u);
    EXPECT_EQ(hits[0].collider, far);
    // Every layer but 3, with triggers: the near box drops out and the trigger on layer 0 becomes
    // the first hit.
    ASSERT_EQ(world.sweep(body, {0, -1}, 10, {~(1u << 3), true}, hits), 2u);
    EXPECT_EQ(hits[0].collider, trigger);
    // A mask from the collision matrix, as a body asking "what does my layer hit".
    world.setLayerCollision(0, 3, false);
    // Bit 3 is now missing from layer 0's mask, so the near box is skipped, and without the flag
    // the trigger is too.
    ASSERT_EQ(world.sweep(body, {0, -1}, 10, {world.collisionMask(0)}, hits), 1u);
    EXPECT_EQ(hits[0].collider, far);
}

// No step runs between a change and the query after it, so each move has to reach the search
// structure at once.
TEST_F(PhysicsWorldSweep, MovedCollidersAndBodiesAreSeenByTheNextQuery) {
    ColliderId platform = addBox({0, 0}, {4, 1});
    BodyId elevatorBody = addBody(BodyType::Kinematic, {20, 0}, ShapeDef::box({4, 1}));
    BodyId body = addBody(BodyType::Kinematic, {0, 5}, ShapeDef::box({1, 1}));
    std::array<CastHit, 16> hits{};
    ASSERT_EQ(world.sweep(body, {0, -1}, 10, {}, hits), 1u);
    EXPECT_NEAR(hits[0].distance, 4.0f, 1e-6f);
    world.setColliderPose(platform, Pose{{0, 2}});
    ASSERT_EQ(world.sweep(body, {0, -1}, 10, {}, hits), 1u);
    EXPECT_NEAR(hits[0].distance, 2.0f, 1e-6f);
    // Far moves leave the broad-phase box and must still be found.
    world.setColliderPose(platform, Pose{{300, 2}});
    world.setBodyPosition(elevatorBody, {0, 3});
    ASSERT_EQ(world.sweep(body, {0, -1}, 10, {}, hits), 1u);
    // The platform is now far away and the elevator's top is at 3.5, one unit below the body's
    // bottom at 4.5.
    EXPECT_EQ(world.colliderBody(hits[0].collider), elevatorBody);
    EXPECT_NEAR(hits[0].distance, 1.0f, 1e-6f);
    // A collider placed on a body keeps its offset when the body moves on.
    BodyId carrier = addBody(BodyType::Kinematic, {50, 0}, ShapeDef::box({1, 1}));
    ColliderId lid = world.createCollider(carrier, ShapeDef::box({2, 0.2f}));
    // The pose is given in world coordinates. With the carrier at {50, 0} it becomes an offset of
    // {0, 1}, which the next move must preserve.
    world.setColliderPose(lid, Pose{{50, 1}});
    world.setBodyPosition(carrier, {0, -0.5f});  // lid now at y = 0.5, under the elevator
    // Takes the elevator out of the path; otherwise it would be the first hit, above the lid.
    world.setBodyPosition(elevatorBody, {100, 0});
    ASSERT_EQ(world.sweep(body, {0, -1}, 10, {}, hits), 2u) << "the lid, then the carrier's box";
    EXPECT_EQ(hits[0].collider, lid);
    EXPECT_NEAR(hits[0].distance, 4.5f - 0.6f, 1e-6f);
    EXPECT_EQ(world.colliderPose(lid).position, (Vec2{0, 0.5f}));
}

// The ground lies 1.5 below the body, within range of a valid sweep down. So the zero counts come
// from the bad argument, not from an empty path.
TEST_F(PhysicsWorldSweep, BadArgumentsReportNothing) {
    addBox({0, -0.5f}, {20, 1});
    BodyId body = addBody(BodyType::Kinematic, {0, 2}, ShapeDef::box({1, 1}));
    std::array<CastHit, 16> hits{};
    EXPECT_EQ(world.sweep(body, {0, 0}, 5, {}, hits), 0u);
    EXPECT_EQ(world.sweep(body, {NAN, 1}, 5, {}, hits), 0u);
    EXPECT_EQ(world.sweep(body, {0, -1}, -1, {}, hits), 0u);
    EXPECT_EQ(world.sweep(body, {0, -1}, 5, {}, std::span<CastHit>()), 0u);
    EXPECT_EQ(world.sweep(BodyId{}, {0, -1}, 5, {}, hits), 0u);
    world.destroyBody(body);
    EXPECT_EQ(world.sweep(body, {0, -1}, 5, {}, hits), 0u);
}

TEST_F(PhysicsWorldRay, NearestHitWithMasksAndTriggers) {
    ColliderId trigger = addBox({2, 0}, {1, 4}, 0, true);
    ColliderId wallA = addBox({4, 0}, {1, 4}, 2);
    ColliderId wallB = addBox({6, 0}, {1, 4}, 7);
    RayHit hit;
    ASSERT_TRUE(world.raycast({0, 0}, {3, 0}, 10, {}, hit)) << "direction need not be unit";
    EXPECT_EQ(hit.collider, wallA);
    // Distances are in world units whatever the length of the direction: the near face of wallA is
    // at 4 - 0.5 = 3.5, and the fraction is 3.5 / 10.
    EXPECT_FLOAT_EQ(hit.distance, 3.5f);
    EXPECT_FLOAT_EQ(hit.fraction, 0.35f);
    EXPECT_EQ(hit.normal, (Vec2{-1, 0}));
    EXPECT_EQ(hit.point, (Vec2{3.5f, 0}));
    ASSERT_TRUE(world.raycast({0, 0}, {1, 0}, 10, {~0u, true}, hit));
    EXPECT_EQ(hit.collider, trigger);
    ASSERT_TRUE(world.raycast({0, 0}, {1, 0}, 10, {1u << 7}, hit));
    EXPECT_EQ(hit.collider, wallB);
    // The ray ends 0.1 short of the face at 3.5.
    EXPECT_FALSE(world.raycast({0, 0}, {1, 0}, 3.4f, {}, hit));
    EXPECT_FALSE(world.raycast({0, 0}, {1, 0}, 10, {1u << 9}, hit));
    EXPECT_FALSE(world.raycast({0, 0}, {0, 0}, 10, {}, hit));
}

TEST_F(PhysicsWorldRay, AllHitsSortedAndCappedToTheBuffer) {
    std::vector<ColliderId> targets;
    // Created from far to near, so targets[9] is the nearest at x = 2 and creation order cannot
    // pass for distance order.
    for (int i = 9; i >= 0; --i) targets.push_back(addBox({2.0f + 2 * i, 0}, {1, 1}));
    addBody(BodyType::Dynamic, {3, 0}, ShapeDef::circle(0.25f));
    std::array<RayHit, 4> hits{};
    ASSERT_EQ(world.raycastAll({0, 0}, {1, 0}, 100, {}, hits), 4u);
    EXPECT_EQ(hits[0].collider, targets[9]);
    // Static colliders have no body, so a valid body handle marks this hit as the circle at x = 3,
    // between the boxes at 2 and 4.
    EXPECT_NE(world.colliderBody(hits[1].collider), BodyId{}) << "the moving body's circle lies between";
    EXPECT_EQ(hits[2].collider, targets[8]);
    EXPECT_EQ(hits[3].collider, targets[7]);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    std::array<RayHit, 32> all{};
    // Ten boxes and the circle, once the buffer has room for all of them.
    EXPECT_EQ(world.raycastAll({0, 0}, {1, 0}, 100, {}, all), 11u);
}

TEST_F(PhysicsWorldRay, RayStartingInsideAColliderHitsItAtZero) {
    ColliderId box = addBox({0, 0}, {2, 2});
    RayHit hit;
    ASSERT_TRUE(world.raycast({0.5f, 0}, {1, 0}, 10, {}, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.distance, 0.0f);
    // No face is crossed at the start, so the normal points back along the ray.
    EXPECT_EQ(hit.normal, (Vec2{-1, 0}));
}

TEST_F(PhysicsWorldOverlap, PointsAndShapes) {
    ColliderId ground = addBox({0, -0.5f}, {20, 1});
    ColliderId zone = addBox({0, 1}, {2, 2}, 4, true);
    std::array<ColliderId, 8> found{};
    // The zone covers y from 0 to 2 and the ground ends at 0, so this point lies in the zone
    // alone.
    ASSERT_EQ(world.overlapPoint({0.5f, 0.5f}, {~0u, true}, found), 1u);
    EXPECT_EQ(found[0], zone);
    EXPECT_EQ(world.overlapPoint({0.5f, 0.5f}, {}, found), 0u) << "triggers only when asked";
    ASSERT_EQ(world.overlapPoint({3, -0.2f}, {}, found), 1u);
    EXPECT_EQ(found[0], ground);
    // A circle just touching the ground's top counts; lifted a hair it does not.
    EXPECT_EQ(world.overlapShape(ShapeDef::circle(0.5f), Pose{{5, 0.5f}}, {}, found), 1u);
    EXPECT_EQ(world.overlapShape(ShapeDef::circle(0.5f), Pose{{5, 0.501f}}, {}, found), 0u);
    // The box reaches down to -0.1, so it overlaps both the ground and the zone; the mask in the
    // next query leaves only the zone on layer 4.
    EXPECT_EQ(world.overlapShape(ShapeDef::box({1, 1}), Pose{{0, 0.4f}}, {~0u, true}, found), 2u);
    EXPECT_EQ(world.overlapShape(ShapeDef::box({1, 1}), Pose{{0, 0.4f}}, {1u << 4, true}, found), 1u);
    std::array<ColliderId, 1> one{};
    EXPECT_EQ(world.overlapShape(ShapeDef::box({1, 1}), Pose{{0, 0.4f}}, {~0u, true}, one), 1u) << "stops when full";
    world.setColliderEnabled(zone, false);
    EXPECT_EQ(world.overlapPoint({0.5f, 0.5f}, {~0u, true}, found), 0u);
}

// A handle pairs a slot index with a generation. The slot is reused after destruction but the
// generation differs, so an old handle no longer matches and calls made with it have no effect.
TEST_F(PhysicsWorldOverlap, HandlesOfDestroyedCollidersAreIgnored) {
    ColliderId box = addBox({0, 0}, {1, 1});
    world.destroyCollider(box);
    EXPECT_FALSE(world.contains(box));
    ColliderId reused = addBox({0, 0}, {1, 1});
    // Without this reuse the stale calls below would point at an empty slot and prove nothing
    // about the new collider.
    EXPECT_EQ(reused.index, box.index);
    EXPECT_NE(reused, box);
    world.setColliderEnabled(box, false);  // stale: must not touch the new collider
    world.destroyCollider(box);
    std::array<ColliderId, 4> found{};
    // The new collider is still present and enabled after both stale calls.
    ASSERT_EQ(world.overlapPoint({0, 0}, {}, found), 1u);
    EXPECT_EQ(found[0], reused);
    EXPECT_EQ(world.user(box), nullptr);
    EXPECT_FALSE(ColliderId{}.isValid());
}

}  // namespace
}  // namespace bm::physics
