// The step skips the work whose result it already has: pairs of unchanged colliders and
// resting dynamic bodies. That must never change a result. Each test drives two worlds with
// the same script; before every step the twin changes the collision matrix (to what it
// already is), which makes it search every pair and wake every body, as a world that skipped
// nothing would. Positions, velocities and every report must match bit for bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <bit>
#include <cstdint>
#include <vector>

#include "core/physics/narrow_phase.h"
#include "core/physics/physics_world.h"
#include "core/physics/world_shape.h"

namespace bm::physics {
namespace {

// Deterministic values, the same for both worlds.
class Sequence {
public:
    explicit Sequence(uint64_t seed) : state_(seed) {}
    float uniform(float low, float high) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return low + (high - low) * static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
    }
    std::size_t index(std::size_t count) {
        return std::min(count - 1, static_cast<std::size_t>(uniform(0.0f, static_cast<float>(count))));
    }

private:
    uint64_t state_;
};

void* userOf(std::size_t n) { return reinterpret_cast<void*>(static_cast<uintptr_t>(n + 1)); }

// A floor with platforms (some one-way, some on other layers), ramps and trigger zones;
// pacing kinematic bodies; loot that lands, rests, is pushed and thrown.
class Level {
public:
    explicit Level(bool reference) : reference_(reference) {
        Sequence rng(4242);
        for (int x = 0; x < kWidth; ++x) statics_.push_back(box({x + 0.5f, -0.5f}, {1, 1}));
        for (int i = 0; i < 12; ++i) {
            float x = rng.uniform(0, kWidth - 3);
            std::array<Vec2, 3> ramp{Vec2{x, 0}, Vec2{x + 2, 0}, Vec2{x + 2, 1.5f}};
            statics_.push_back(world.createCollider({}, ShapeDef::polygon(ramp), 0, userOf(users_++)));
        }
        for (int i = 0; i < 20; ++i) {
            float x = rng.uniform(0, kWidth - 8);
            float y = rng.uniform(3, 9);
            for (int k = 0; k < 4; ++k)
                statics_.push_back(box({x + k + 0.5f, y}, {1, 1}, static_cast<uint32_t>(i % 3), false, i % 4 == 0));
        }
        for (int i = 0; i < 25; ++i) statics_.push_back(box({rng.uniform(1, kWidth - 1), rng.uniform(0.5f, 6)}, {2, 2}, 0, true));
        for (int i = 0; i < 60; ++i) {
            BodyDef def;
            bool kinematic = i % 4 == 0;
            def.type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
            def.position = kinematic ? Vec2{3.0f * i + 1, 0.51f} : Vec2{rng.uniform(1, kWidth - 1), rng.uniform(1, 8)};
            def.velocity = kinematic ? Vec2{i % 8 ? 1.5f : -1.5f, 0} : Vec2{rng.uniform(-2, 2), rng.uniform(0, 4)};
            def.bounciness = static_cast<float>(i % 3) * 0.3f;
            def.mass = 1.0f + static_cast<float>(i % 2);
            bodies_.push_back(world.createBody(def));
            ShapeDef shape = kinematic ? ShapeDef::box({1, 1}) : (i % 2 ? ShapeDef::circle(0.2f) : ShapeDef::box({0.4f, 0.4f}));
            solids_.push_back(world.createCollider(bodies_.back(), shape, static_cast<uint32_t>(i % 3), userOf(users_++)));
            if (i % 5 == 0) {
                ShapeDef zone = ShapeDef::box({1.5f, 1.5f});
                zone.isTrigger = true;
                world.createCollider(bodies_.back(), zone, 0, userOf(users_++));
            }
        }
        world.setLayerCollision(1, 2, false);
    }

    // One step of the script; `changes` adds a change of every kind now and then.
    void step(int s, bool changes) {
        Sequence rng(static_cast<uint64_t>(s) * 7919 + 1);
        if (s % 60 == 0) {
            for (std::size_t i = 0; i < bodies_.size(); ++i) {
                if (world.bodyType(bodies_[i]) == BodyType::Kinematic) {
                    world.setVelocity(bodies_[i], world.velocity(bodies_[i]) * -1.0f);
                } else if ((i + static_cast<std::size_t>(s / 60)) % 3 == 0) {
                    world.setBodyPosition(bodies_[i], {rng.uniform(1, kWidth - 1), rng.uniform(2, 8)});
                    world.setVelocity(bodies_[i], {rng.uniform(-2, 2), rng.uniform(0, 4)});
                }
            }
        }
        if (changes) change(s, rng);
        if (reference_) world.setLayerCollision(1, 2, false);
        world.step(s % 13 == 12 ? 0.01f : 0.02f);
    }

    // Everything the step produced, as bits.
    std::vector<uint32_t> state() const {
        std::vector<uint32_t> out;
        auto put = [&](Vec2 v) {
            out.push_back(std::bit_cast<uint32_t>(v.x));
            out.push_back(std::bit_cast<uint32_t>(v.y));
        };
        for (BodyId b : bodies_) {
            put(world.bodyPosition(b));
            put(world.velocity(b));
        }
        for (const TriggerEvent& e : world.triggerEvents()) {
            out.insert(out.end(), {static_cast<uint32_t>(e.kind), e.colliderA.index, e.colliderA.generation,
                                   e.colliderB.index, e.colliderB.generation});
        }
        for (const ContactEvent& e : world.contactEvents()) {
            out.insert(out.end(), {static_cast<uint32_t>(e.kind), e.colliderA.index, e.colliderA.generation,
                                   e.colliderB.index, e.colliderB.generation});
            put(e.normal);
            put(e.point);
        }
        return out;
    }

    PhysicsWorld world;

private:
    static constexpr int kWidth = 120;

    ColliderId box(Vec2 centre, Vec2 size, uint32_t layer = 0, bool trigger = false, bool oneWay = false) {
        ShapeDef def = ShapeDef::box(size);
        def.isTrigger = trigger;
        def.oneWay = oneWay;
        ColliderId id = world.createCollider({}, def, layer, userOf(users_++));
        world.setColliderPose(id, Pose{centre});
        return id;
    }

    BodyId anyBody(Sequence& rng) { return bodies_[rng.index(bodies_.size())]; }

    void change(int s, Sequence& rng) {
        switch (s % 11) {
            case 0: {  // a floor tile or platform vanishes or comes back under resting loot
                ColliderId c = statics_[rng.index(statics_.size())];
                world.setColliderEnabled(c, !world.colliderEnabled(c));
                break;
            }
            case 1: {  // a static collider moves
                ColliderId c = statics_[rng.index(statics_.size())];
                Pose p = world.colliderPose(c);
                p.position.y += s % 2 ? 0.25f : -0.25f;
                world.setColliderPose(c, p);
                break;
            }
            case 2:
                world.setColliderLayer(solids_[rng.index(solids_.size())], static_cast<uint32_t>(rng.index(3)));
                break;
            case 3:
                if (BodyId b = anyBody(rng); world.bodyType(b) == BodyType::Dynamic) world.addForce(b, {40, 150});
                break;
            case 4: {
                BodyId b = anyBody(rng);
                world.movePosition(b, world.bodyPosition(b) + Vec2{0.4f, 0.1f});
                break;
            }
            case 5: {
                BodyId b = anyBody(rng);
                world.setBodyType(b, world.bodyType(b) == BodyType::Dynamic ? BodyType::Kinematic : BodyType::Dynamic);
                break;
            }
            case 6: {
                BodyId b = anyBody(rng);
                world.setBounciness(b, rng.uniform(0, 1));
                world.setMass(b, rng.uniform(0.5f, 3));
                world.setGravityScale(b, rng.uniform(0.5f, 1.5f));
                break;
            }
            case 7: {  // a static collider is replaced; its slot is reused
                std::size_t k = rng.index(statics_.size());
                world.destroyCollider(statics_[k]);
                statics_[k] = box({rng.uniform(1, kWidth - 1), rng.uniform(0.2f, 3)}, {1, 0.5f});
                break;
            }
            case 8: {  // a solid becomes a trigger or back
                ColliderId c = solids_[rng.index(solids_.size())];
                ShapeDef def = world.colliderShape(c);
                def.isTrigger = !def.isTrigger;
                world.setColliderShape(c, def);
                break;
            }
            case 9: {  // a body is destroyed (its colliders stay, static) and another made
                std::size_t k = rng.index(bodies_.size());
                world.destroyBody(bodies_[k]);
                BodyDef def;
                def.position = {rng.uniform(1, kWidth - 1), 6};
                def.bounciness = 0.5f;
                bodies_[k] = world.createBody(def);
                solids_[k] = world.createCollider(bodies_[k], ShapeDef::circle(0.3f), 0, userOf(users_++));
                break;
            }
            case 10:
                world.setGravity({0, s % 2 ? -9.81f : -12.0f});
                break;
        }
    }

    bool reference_;
    std::vector<ColliderId> statics_;
    std::vector<BodyId> bodies_;
    std::vector<ColliderId> solids_;
    std::size_t users_ = 0;
};

void expectSameRun(bool changes) {
    Level fast(false);
    Level reference(true);
    std::size_t reports = 0;
    for (int s = 0; s < 1500; ++s) {
        fast.step(s, changes);
        reference.step(s, changes);
        reports += fast.world.triggerEvents().size() + fast.world.contactEvents().size();
        ASSERT_EQ(fast.state(), reference.state()) << "step " << s;
    }
    EXPECT_GT(reports, 1000u) << "the level did produce reports";
}

TEST(PhysicsWorldIncremental, AQuietLevelStepsExactlyAsOneThatRecomputesEverything) { expectSameRun(false); }

TEST(PhysicsWorldIncremental, EveryKindOfChangeWakesWhatItMust) { expectSameRun(true); }

// Contacts between boxes are measured only when reported: an enter must carry this step's
// normal and point, an exit those of the step before (the last one that touched).
TEST(PhysicsWorldIncremental, ContactReportsCarryTheNormalAndPointOfTheirStep) {
    Level level(false);
    std::vector<WorldShape> before;
    std::vector<WorldShape> now;
    auto shapes = [&](std::vector<WorldShape>& out) {
        out.clear();
        // Colliders live so far; slots of destroyed ones keep the last shape seen.
        for (uint32_t i = 0; i < 2000; ++i) {
            ColliderId id{i, 0};
            out.push_back(level.world.contains(id) ? WorldShape::make(level.world.colliderShape(id), level.world.colliderPose(id))
                                                   : WorldShape{});
        }
    };
    int enters = 0;
    int exits = 0;
    shapes(before);
    for (int s = 0; s < 600; ++s) {
        level.step(s, false);
        shapes(now);
        for (const ContactEvent& e : level.world.contactEvents()) {
            const std::vector<WorldShape>& at = e.kind == EventKind::Exit ? before : now;
            ShapeDistanceResult r = shapeDistance(at[e.colliderA.index], at[e.colliderB.index], PhysicsWorld::kContactGap);
            ASSERT_NEAR(e.normal.x, r.normal.x, 1e-4f) << "step " << s;
            ASSERT_NEAR(e.normal.y, r.normal.y, 1e-4f) << "step " << s;
            ASSERT_NEAR(e.point.x, r.point.x, 1e-3f) << "step " << s;
            ASSERT_NEAR(e.point.y, r.point.y, 1e-3f) << "step " << s;
            (e.kind == EventKind::Exit ? exits : enters) += 1;
        }
        std::swap(before, now);
    }
    EXPECT_GT(enters, 100);
    EXPECT_GT(exits, 100);
}

// The case the skipping must never miss: loot resting on a tile falls when the tile goes,
// and a resting box is moved by a kinematic body walking into it.
TEST(PhysicsWorldIncremental, RestingBodiesWakeWhenTheirGroundGoesOrSomethingWalksIn) {
    PhysicsWorld world;
    ColliderId tile = world.createCollider({}, ShapeDef::box({1, 1}));
    world.setColliderPose(tile, Pose{{0, -0.5f}});
    ColliderId floor = world.createCollider({}, ShapeDef::box({40, 1}));
    world.setColliderPose(floor, Pose{{0, -3.5f}});
    BodyDef loot;
    loot.position = {0, 0.5f};
    BodyId onTile = world.createBody(loot);
    world.createCollider(onTile, ShapeDef::box({0.4f, 0.4f}));
    loot.position = {5, -2.5f};
    BodyId onFloor = world.createBody(loot);
    world.createCollider(onFloor, ShapeDef::box({0.4f, 0.4f}));
    for (int s = 0; s < 100; ++s) world.step(0.02f);
    Vec2 rested = world.bodyPosition(onTile);
    for (int s = 0; s < 5; ++s) world.step(0.02f);
    EXPECT_EQ(world.bodyPosition(onTile), rested) << "it does rest";

    world.setColliderEnabled(tile, false);
    for (int s = 0; s < 10; ++s) world.step(0.02f);
    EXPECT_LT(world.bodyPosition(onTile).y, rested.y - 0.1f);

    BodyDef walker;
    walker.type = BodyType::Kinematic;
    walker.position = {3, -2.5f};
    walker.velocity = {2, 0};
    world.createCollider(world.createBody(walker), ShapeDef::box({1, 1}));
    Vec2 before = world.bodyPosition(onFloor);
    for (int s = 0; s < 50; ++s) world.step(0.02f);
    EXPECT_GT(world.bodyPosition(onFloor).x, before.x + 0.5f);
}

}  // namespace
}  // namespace bm::physics

namespace bm::physics {
namespace {

// A slow walker stays inside its padded broad-phase box for many steps, and its moves there
// wake only what rests in that box: loot that comes to rest in it after the walker last looked
// must still be woken (and pushed) when the walker reaches it, from either side, also after the
// walker was teleported away and back.
TEST(PhysicsWorldIncremental, LootComingToRestInASlowWalkersPathIsPushed) {
    struct Case {
        float speed;  // units / s; the walker's side of the loot follows from its sign
        bool teleport;
    };
    // 0.002 units a step: about fifty steps inside one broad-phase box.
    for (Case c : {Case{0.1f, false}, Case{-0.1f, false}, Case{0.1f, true}}) {
        PhysicsWorld world;
        ColliderId floor = world.createCollider({}, ShapeDef::box({40, 1}));
        world.setColliderPose(floor, Pose{{0, -0.5f}});
        BodyDef walker;
        walker.type = BodyType::Kinematic;
        walker.position = {c.speed > 0 ? -0.3f : 0.3f, 0.5f};
        walker.velocity = {c.speed, 0};
        BodyId w = world.createBody(walker);
        world.createCollider(w, ShapeDef::box({1, 1}));
        world.step(0.02f);
        if (c.teleport) {
            world.setBodyPosition(w, {10, 0.5f});
            world.step(0.02f);
            world.setBodyPosition(w, walker.position);
            world.step(0.02f);
        }
        // Dropped 0.05 ahead of the walker once the walker has looked around.
        BodyDef loot;
        loot.position = {c.speed > 0 ? 0.45f : -0.45f, 0.25f};
        BodyId l = world.createBody(loot);
        world.createCollider(l, ShapeDef::box({0.4f, 0.4f}));
        for (int s = 0; s < 10; ++s) world.step(0.02f);
        Vec2 rested = world.bodyPosition(l);
        world.step(0.02f);
        ASSERT_EQ(world.bodyPosition(l), rested) << "the loot rests before the walker arrives";
        for (int s = 0; s < 150; ++s) {
            world.step(0.02f);
            // Never more than a step's move inside the walker.
            float gap = std::fabs(world.bodyPosition(l).x - world.bodyPosition(w).x) - 0.7f;
            ASSERT_GT(gap, -0.005f) << "speed " << c.speed << ", step " << s;
        }
        float pushed = (world.bodyPosition(l).x - rested.x) * (c.speed > 0 ? 1.0f : -1.0f);
        EXPECT_GT(pushed, 0.1f) << "speed " << c.speed;
    }
}

}  // namespace
}  // namespace bm::physics
