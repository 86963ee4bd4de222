// The world must not allocate in step() or in queries once it has been built and warmed up.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "core/physics/physics_world.h"
#include "support/allocation_counter.h"

namespace bm::physics {
namespace {

TEST(PhysicsAllocation, CounterSeesAllocations) {
    std::size_t seen = 0;
    {
        test::AllocationCount count;
        std::vector<int> v(100);
        seen = count.allocations();
        v[0] = 1;
    }
    EXPECT_GE(seen, 1u);
}

// The audio thread allocates while other tests count: only the thread that opened the scope counts.
TEST(PhysicsAllocation, CounterIgnoresOtherThreads) {
    std::atomic<bool> go{false};
    std::thread other([&] {
        while (!go.load()) std::this_thread::yield();
        std::vector<int> v(100);
        v[0] = 1;
    });
    std::size_t seen = 1;
    {
        test::AllocationCount count;
        go.store(true);
        other.join();
        seen = count.allocations();
    }
    EXPECT_EQ(seen, 0u);
}

// A small level with every kind of collider and motion, driven by a periodic script so that a
// warm-up of two periods has seen every pair count the counted period will see.
class PhysicsAllocationLevel : public ::testing::Test {
protected:
    static constexpr int kPeriod = 100;

    void SetUp() override {
        for (int i = 0; i < 200; ++i) {
            tiles.push_back(world.createCollider({}, ShapeDef::box({1, 1})));
            world.setColliderPose(tiles.back(), Pose{{static_cast<float>(i) - 100.0f, -0.5f}});
        }
        ShapeDef oneWay = ShapeDef::box({6, 0.25f});
        oneWay.oneWay = true;
        world.setColliderPose(world.createCollider({}, oneWay), Pose{{10, 2}});
        ShapeDef zone = ShapeDef::box({3, 3});
        zone.isTrigger = true;
        for (int i = 0; i < 10; ++i)
            world.setColliderPose(world.createCollider({}, zone), Pose{{i * 8.0f - 40.0f, 1.5f}});
        for (int i = 0; i < 10; ++i) {
            BodyDef def;
            def.type = BodyType::Kinematic;
            def.position = {i * 8.0f - 40.0f, 0.51f};
            walkers.push_back(world.createBody(def));
            world.createCollider(walkers.back(), ShapeDef::box({1, 1}));
            world.createCollider(walkers.back(), zone);
        }
        for (int i = 0; i < 20; ++i) {
            BodyDef def;
            def.position = {i * 3.0f - 30.0f, 3.0f};
            def.bounciness = 0.3f;
            loot.push_back(world.createBody(def));
            world.createCollider(loot.back(), i % 2 ? ShapeDef::circle(0.2f) : ShapeDef::box({0.4f, 0.4f}));
        }
        toggled = world.createCollider({}, zone);
        world.setColliderPose(toggled, Pose{{0, 1}});
    }

    // One step of the script: walkers pace, loot is thrown every period, a zone blinks, far
    // tiles are lifted and put back (enough static changes to re-lay the static tree out in a
    // step), and every query runs once.
    void scriptStep(int s) {
        int phase = s % kPeriod;
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            float x = static_cast<float>(i) * 8.0f - 40.0f + 4.0f * std::sin(static_cast<float>(phase) * 0.0628318f);
            world.setBodyPosition(walkers[i], {x, 0.51f});
        }
        if (phase == 0) {
            for (std::size_t i = 0; i < loot.size(); ++i) {
                world.setBodyPosition(loot[i], {static_cast<float>(i) * 3.0f - 30.0f, 3.0f});
                world.setVelocity(loot[i], {});
                world.addForce(loot[i], {(i % 2 ? 150.0f : -150.0f), 300.0f});
            }
        }
        if (phase == 10) world.movePosition(loot[0], world.bodyPosition(loot[0]) + Vec2{1, 0});
        if (phase == 20) world.setBodyType(loot[1], BodyType::Kinematic);
        if (phase == 60) world.setBodyType(loot[1], BodyType::Dynamic);
        world.setColliderEnabled(toggled, phase < 50);
        if (phase == 30 || phase == 80) {
            for (int i = 0; i < 70; ++i) {
                float lift = phase == 30 ? 10.0f : 0.0f;
                world.setColliderPose(tiles[static_cast<std::size_t>(i)],
                                      Pose{{static_cast<float>(i) - 100.0f, -0.5f + lift}});
            }
        }
        world.step(0.02f);
        events += world.triggerEvents().size() + world.contactEvents().size();

        RayHit hit;
        hits += world.raycast({-50, 0.3f}, {1, 0}, 100, {}, hit) ? 1 : 0;
        hits += world.raycastAll({-50, 0.3f}, {1, 0}, 100, {~0u, true}, rays);
        hits += world.sweep(walkers[3], {1, -0.2f}, 3, {}, casts);
        hits += world.overlapPoint({0, 1}, {~0u, true}, found);
        hits += world.overlapShape(ShapeDef::circle(2), Pose{{5, 1}}, {~0u, true}, found);
    }

    PhysicsWorld world;
    std::vector<ColliderId> tiles;
    std::vector<BodyId> walkers;
    std::vector<BodyId> loot;
    ColliderId toggled;
    std::array<RayHit, 16> rays{};
    std::array<CastHit, 16> casts{};
    std::array<ColliderId, 16> found{};
    std::size_t events = 0;
    std::size_t hits = 0;
};

TEST_F(PhysicsAllocationLevel, StepsAndQueriesDoNotAllocateOnceWarm) {
    for (int s = 0; s < 2 * kPeriod; ++s) scriptStep(s);
    std::size_t warmEvents = events;
    std::size_t allocations = 0;
    {
        test::AllocationCount count;
        for (int s = 2 * kPeriod; s < 3 * kPeriod; ++s) scriptStep(s);
        allocations = count.allocations();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_GT(events - warmEvents, 0u) << "the counted period did produce reports";
    EXPECT_GT(hits, 0u);
}

}  // namespace
}  // namespace bm::physics
