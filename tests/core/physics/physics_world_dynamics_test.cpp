/*
 * Checks how PhysicsWorld moves bodies under gravity, forces, drag, friction and bounce. A test
 * usually lays out static boxes or a slope, adds a body, runs fixed steps and compares position
 * and velocity with numbers worked out by hand. The helper that waits for rest does the stepping
 * itself, so whatever acts for a single step, such as a force, has to be checked before it is
 * called. Handles belong to the world that issued them, which matters where a test swaps in an
 * empty world halfway.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/physics/physics_world.h"
#include "physics_fixture.h"

namespace bm::physics {
namespace {

// Fifty steps make one second. Expected values below are worked out from this number, such as the
// 0.1 of travel in the bounce test, so changing it means reworking them.
constexpr float kStep = 0.02f;

class PhysicsWorldDynamics : public PhysicsFixture {
protected:
    // Body type, mass and friction are left at their defaults, and the tests lean on those: a
    // dynamic body of mass 1 whose friction holds on a 15 degree slope.
    BodyId addLoot(Vec2 position, const ShapeDef& shape, float bounciness = 0.0f) {
        BodyDef def;
        def.position = position;
        def.bounciness = bounciness;
        BodyId body = world.createBody(def);
        world.createCollider(body, shape);
        return body;
    }

    // Steps until the body has not moved for `quiet` steps in a row; returns the steps taken,
    // or -1 if it never settles within `limit`.
    int stepUntilAtRest(BodyId body, int limit = 1000, int quiet = 25) {
        // Counts consecutive still steps. One step of movement resets it, so the brief halt at the
        // top of a throw does not pass for rest.
        int still = 0;
        for (int i = 0; i < limit; ++i) {
            Vec2 before = world.bodyPosition(body);
            world.step(kStep);
            still = (world.bodyPosition(body) - before).magnitude() < 1e-6f ? still + 1 : 0;
            // The quiet steps are part of the result, so it is at least 25 with the defaults.
            // Callers only check that it is above 0, which rules out the -1.
            if (still == quiet) return i + 1;
        }
        return -1;
    }

    // What a gap-sized sweep straight down sees under the body.
    float gapBelow(BodyId body) {
        std::array<CastHit, 16> hits{};
        std::size_t n = world.sweep(body, {0, -1}, 1.0f, {}, hits);
        // Hits come sorted by distance, so the first is the nearest. With nothing in reach the
        // huge value makes a caller's upper bound fail instead of passing as a gap of zero.
        return n == 0 ? 1e9f : hits[0].distance;
    }
};

TEST_F(PhysicsWorldDynamics, ThrownLootLandsAndStopsOnFlatGround) {
    addBox({0, -0.5f}, {100, 1});
    // The fixed seed repeats the same throws on every run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> r1(-1.0f, 1.0f);
    std::uniform_real_distribution<float> r2(1.0f, 1.5f);
    for (const ShapeDef& shape : {ShapeDef::box({0.4f, 0.4f}), ShapeDef::circle(0.2f)}) {
        for (int throwIndex = 0; throwIndex < 4; ++throwIndex) {
            BodyId loot = addLoot({0, 1}, shape, 0.3f);
            // A continuous force for one physics step, as loot ejection does.
            world.addForce(loot, {300.0f * r1(rng), 300.0f * r2(rng)});
            world.step(kStep);
            // The upward force is 300 to 450, which over 0.02 s on mass 1 gives 6 to 9 units/s.
            // Gravity takes off only about 0.2, so 4 leaves a wide margin.
            EXPECT_GT(world.velocity(loot).y, 4.0f) << "one step of 300 units of force on mass 1";
            ASSERT_GT(stepUntilAtRest(loot), 0);
            EXPECT_GE(gapBelow(loot), 0.0f);
            EXPECT_LE(gapBelow(loot), PhysicsWorld::kContactGap) << "resting on the ground, in contact";
            EXPECT_LT(world.velocity(loot).magnitude(), 1e-3f);
            world.destroyBody(loot);
        }
    }
}

TEST_F(PhysicsWorldDynamics, LootRestsOnAGentleSlopeAndSlidesOffASteepOne) {
    // friction 0.4 holds up to atan(0.4) = 21.8 degrees.
    float gentleNormalY = std::cos(15.0f * 3.14159265f / 180.0f);
    addSlope({0, 0}, 10, gentleNormalY);
    BodyId onGentle = addLoot({5, 4}, ShapeDef::box({0.4f, 0.4f}));
    // There is no floor in this half: a box that slid off the slope would keep falling and the
    // wait would return -1.
    ASSERT_GT(stepUntilAtRest(onGentle), 0);
    Vec2 rest = world.bodyPosition(onGentle);
    EXPECT_GT(rest.y, 1.0f) << "still on the slope";
    for (int i = 0; i < 100; ++i) world.step(kStep);
    // Two more seconds of stepping expose a slow drift that the per-step threshold of the wait
    // could let through.
    EXPECT_LT((world.bodyPosition(onGentle) - rest).magnitude(), 1e-4f) << "no creeping";

    PhysicsWorld fresh;
    // Gives the second half an empty world. The first slope and its box now live in the other
    // object, so the earlier handle must not be used with this world.
    std::swap(world, fresh);
    addBox({0, -0.5f}, {100, 1});
    // tan(49 degrees) is about 1.17, far above the friction of 0.4, so the box cannot hold. The
    // floor added above gives it a place to stop.
    addSlope({0, 0}, 5, 0.65f);  // 49 degrees, rising to the right
    BodyId onSteep = addLoot({4, 7}, ShapeDef::box({0.4f, 0.4f}));
    ASSERT_GT(stepUntilAtRest(onSteep), 0);
    EXPECT_LT(world.bodyPosition(onSteep).x, 0.0f) << "slid down to the left";
    EXPECT_NEAR(world.bodyPosition(onSteep).y, 0.2f, PhysicsWorld::kContactGap) << "and rests on the ground";
}

TEST_F(PhysicsWorldDynamics, OneWayPlatformCatchesFromAboveAndLetsThroughFromBelow) {
    addBox({0, -0.5f}, {100, 1});
    addBox({0, 3}, {6, 0.5f}, 0, false, true);  // top at 3.25
    BodyId dropped = addLoot({0, 6}, ShapeDef::box({0.5f, 0.5f}));
    ASSERT_GT(stepUntilAtRest(dropped), 0);
    // The top at 3.25 plus half the box height of 0.25.
    EXPECT_NEAR(world.bodyPosition(dropped).y, 3.5f, 0.01f);

    // Placed at x = 2 so that it rises and lands beside the first box, which still rests on the
    // platform at x = 0.
    BodyId launched = addLoot({2, 0.3f}, ShapeDef::box({0.5f, 0.5f}));
    world.setVelocity(launched, {0, 12});  // apex near 7.6: through the platform and back onto it
    bool passedThrough = false;
    for (int i = 0; i < 400; ++i) {
        world.step(kStep);
        // The platform spans x = -3 to 3 and the launch is straight up, so a height above 4 can
        // only be reached through it.
        passedThrough = passedThrough || world.bodyPosition(launched).y > 4.0f;
    }
    EXPECT_TRUE(passedThrough);
    EXPECT_NEAR(world.bodyPosition(launched).y, 3.5f, 0.01f) << "landed on top on the way down";
}

TEST_F(PhysicsWorldDynamics, BouncinessKeepsThatShareOfTheImpactSpeed) {
    addBox({0, -0.5f}, {100, 1});
    BodyId ball = addLoot({0, 0.5f + 0.05f}, ShapeDef::circle(0.5f), 0.5f);
    // Without gravity the ball arrives at exactly 5 units/s, so the rebound is 5 * 0.5 = 2.5 with
    // no correction.
    world.setGravityScale(ball, 0.0f);
    world.setVelocity(ball, {0, -5});
    world.step(kStep);  // 0.1 of travel against a gap of 0.05: hits the ground within this step
    EXPECT_NEAR(world.velocity(ball).y, 2.5f, 1e-4f);
    EXPECT_GT(world.bodyPosition(ball).y, 0.5f) << "never inside the ground";
    // Slow impacts do not bounce, so resting things settle.
    world.setBodyPosition(ball, {0, 0.52f});
    // The bottom of the ball is 0.02 above the ground and moves 0.01 a step, hence two steps. A
    // bounce would leave 0.25 upwards; the expected result is exactly zero.
    world.setVelocity(ball, {0, -0.5f});
    world.step(kStep);
    world.step(kStep);
    EXPECT_EQ(world.velocity(ball).y, 0.0f);
}

TEST_F(PhysicsWorldDynamics, ForcesLastOneStepAndDragAndMassApply) {
    BodyDef def;
    def.mass = 2.0f;
    def.linearDrag = 0.5f;
    BodyId body = world.createBody(def);
    world.createCollider(body, ShapeDef::box({1, 1}));
    world.addForce(body, {100, 0});
    world.step(kStep);
    // Drag divides the velocity by 1 + drag * step, here 1.01, after force and gravity are added.
    // For x that is 100 / 2 * 0.02 / 1.01, about 0.990.
    float damping = 1.0f / (1.0f + 0.5f * kStep);
    Vec2 v1{100.0f / 2.0f * kStep * damping, -9.81f * kStep * damping};
    EXPECT_NEAR(world.velocity(body).x, v1.x, 1e-5f);
    EXPECT_NEAR(world.velocity(body).y, v1.y, 1e-5f);
    // The position moves with the velocity already updated in this step, not with the one from
    // before it.
    EXPECT_NEAR(world.bodyPosition(body).x, v1.x * kStep, 1e-6f);
    world.step(kStep);
    EXPECT_NEAR(world.velocity(body).x, v1.x * damping, 1e-5f) << "the force is gone";
    world.setGravity({0, 0});
    world.setLinearDrag(body, 0.0f);
    Vec2 v = world.velocity(body);
    world.step(kStep);
    // With gravity, drag and force all gone the velocity must stay bit for bit the same, so this
    // compares exactly.
    EXPECT_EQ(world.velocity(body), v);
}

TEST_F(PhysicsWorldDynamics, MovePositionReachesTheTargetOrStopsAtAWall) {
    world.setGravity({0, 0});
    ColliderId wall = addBox({5, 0}, {1, 4});  // left face at 4.5
    BodyId body = addLoot({0, 0}, ShapeDef::box({1, 1}));
    world.movePosition(body, {2, 0.5f});
    world.step(kStep);
    EXPECT_EQ(world.bodyPosition(body), (Vec2{2, 0.5f}));
    world.movePosition(body, {10, 0.5f});
    world.step(kStep);
    // The body's right side stops one skin short of the wall's face: 4.5 less the half width of
    // 0.5 gives a centre at 4.0, less the skin.
    EXPECT_NEAR(world.bodyPosition(body).x, 4.0f - PhysicsWorld::kSolverSkin, 1e-5f);
    world.step(kStep);
    EXPECT_NEAR(world.bodyPosition(body).x, 4.0f - PhysicsWorld::kSolverSkin, 1e-5f) << "only for one step";
    (void)wall;
    // A kinematic body is placed at its target, through anything.
    BodyId platform = addBody(BodyType::Kinematic, {0, 5}, ShapeDef::box({2, 0.5f}));
    world.movePosition(platform, {10, 5});
    world.step(kStep);
    EXPECT_EQ(world.bodyPosition(platform), (Vec2{10, 5}));
}

TEST_F(PhysicsWorldDynamics, SwitchingBetweenKinematicAndDynamic) {
    BodyId body = addLoot({0, 10}, ShapeDef::box({1, 1}));
    world.setBodyType(body, BodyType::Kinematic);
    for (int i = 0; i < 10; ++i) world.step(kStep);
    EXPECT_EQ(world.bodyPosition(body), (Vec2{0, 10})) << "kinematic bodies ignore gravity";
    world.setVelocity(body, {1, 0});
    world.step(kStep);
    EXPECT_NEAR(world.bodyPosition(body).x, kStep, 1e-6f) << "but follow their velocity";
    // Clears the sideways motion first, so that after the switch back only gravity acts on the
    // body.
    world.setVelocity(body, {});
    world.setBodyType(body, BodyType::Dynamic);
    world.step(kStep);
    EXPECT_LT(world.bodyPosition(body).y, 10.0f);
    // A kinematic platform carries nothing by friction, but is solid to dynamic bodies.
    BodyId platform = addBody(BodyType::Kinematic, {0, 0}, ShapeDef::box({4, 1}));
    ASSERT_GT(stepUntilAtRest(body), 0);
    EXPECT_NEAR(world.bodyPosition(body).y, 1.0f, PhysicsWorld::kContactGap);
    // Moving the platform up into the body lifts it.
    world.setBodyPosition(platform, {0, 0.3f});
    world.step(kStep);
    // The platform's top is now at 0.8, so the body's centre belongs at 1.3. One step has to undo
    // the whole 0.3 of overlap, to within 0.01.
    EXPECT_GT(world.bodyPosition(body).y, 1.29f);
}

TEST_F(PhysicsWorldDynamics, StackedDynamicBodiesRestWithoutSinking) {
    addBox({0, -0.5f}, {100, 1});
    BodyId lower = addLoot({0, 0.6f}, ShapeDef::box({1, 1}));
    BodyId upper = addLoot({0.2f, 2.0f}, ShapeDef::box({1, 1}));
    for (int i = 0; i < 300; ++i) world.step(kStep);
    EXPECT_NEAR(world.bodyPosition(lower).y, 0.5f, 0.01f);
    // The tolerance is twice that of the lower box because the small gaps under both boxes add up.
    EXPECT_NEAR(world.bodyPosition(upper).y, 1.5f, 0.02f);
    EXPECT_GE(world.bodyPosition(upper).y - world.bodyPosition(lower).y, 1.0f) << "no overlap";
}

TEST_F(PhysicsWorldDynamics, TheSameInputsGiveTheSameOutputs) {
    // Takes the world as a parameter so that both runs make exactly the same calls in the same
    // order. Reports go into the trace as well as positions, so a different number or order of
    // events also shows up.
    auto run = [](PhysicsWorld& w, std::vector<float>& trace) {
        ColliderId ground = w.createCollider({}, ShapeDef::box({60, 1}));
        w.setColliderPose(ground, Pose{{0, -0.5f}});
        ShapeDef zone = ShapeDef::box({4, 4});
        zone.isTrigger = true;
        w.setColliderPose(w.createCollider({}, zone), Pose{{3, 1}});
        std::vector<BodyId> bodies;
        for (int i = 0; i < 20; ++i) {
            BodyDef def;
            // Neighbours start 0.7 apart sideways and 0.6 in height, so no two shapes overlap at
            // the start; they collide as they fall and pile up.
            def.position = {static_cast<float>(i % 5) * 0.7f - 1.5f, 1.0f + static_cast<float>(i) * 0.6f};
            def.velocity = {static_cast<float>(i % 3) - 1.0f, 2.0f};
            def.bounciness = 0.4f;
            BodyId b = w.createBody(def);
            w.createCollider(b, i % 2 ? ShapeDef::circle(0.3f) : ShapeDef::box({0.5f, 0.5f}));
            bodies.push_back(b);
        }
        for (int s = 0; s < 200; ++s) {
            w.step(kStep);
            for (BodyId b : bodies) {
                trace.push_back(w.bodyPosition(b).x);
                trace.push_back(w.bodyPosition(b).y);
            }
            for (const TriggerEvent& e : w.triggerEvents()) trace.push_back(static_cast<float>(e.colliderB.index));
            for (const ContactEvent& e : w.contactEvents()) trace.push_back(e.normal.y);
        }
    };
    PhysicsWorld first;
    PhysicsWorld second;
    std::vector<float> a;
    std::vector<float> b;
    run(first, a);
    run(second, b);
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(a == b);
    for (float v : a) ASSERT_FALSE(std::isnan(v));
}

// Feeds zero mass, negative drag, NaN, infinity and zero or negative step times into one body.
// Only finiteness is checked, not which value replaces a bad one.
TEST_F(PhysicsWorldDynamics, DegenerateSettingsStayFinite) {
    addBox({0, -0.5f}, {100, 1});
    BodyDef def;
    def.position = {0, 1};
    def.mass = 0.0f;
    def.linearDrag = -3.0f;
    BodyId body = world.createBody(def);
    world.createCollider(body, ShapeDef::box({1, 1}));
    world.addForce(body, {1, 1});
    world.setBodyPosition(body, {NAN, 0});
    world.setVelocity(body, {INFINITY, 0});
    world.setGravity({NAN, -9.81f});
    world.setGravityScale(body, INFINITY);
    world.step(kStep);
    world.step(0.0f);
    world.step(-1.0f);
    Vec2 p = world.bodyPosition(body);
    Vec2 v = world.velocity(body);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y));
}

}  // namespace
}  // namespace bm::physics
