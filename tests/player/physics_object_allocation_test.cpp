// A walking body's physics step must not allocate once warm: it runs every 0.02 s for every
// character, next to the audio thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "core/bodies/raycast_hit_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "player/physics_object.h"
#include "support/allocation_counter.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

using nlohmann::json;

json box(const std::string& name, Vec2 position, Vec2 size, bool oneWay = false) {
    return {
        {"name", name},
        {"position", {position.x, position.y}},
        {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {size.x, size.y}}, {"oneWay", oneWay}}}}}}};
}

// Flat ground, more thin one-way slabs right ahead of the body than one sweep keeps, and a
// wall further on (left face at x = 3, out of reach of a sweep that meets the slabs). Every
// period the body is put back at the start, every other time with a jump, and runs at
// 20 units/s through the slabs into the wall, so its sweeps fill the hit buffer, drop one-way
// hits, stop at a solid, slide down it and land.
class PhysicsObjectAllocation : public ::testing::Test {
protected:
    static constexpr int kSlabs = PhysicsObject::kHitBufferSize + 4;
    static constexpr int kPeriod = 40;  // physics steps
    static constexpr float kRunSpeed = 20.0f;
    static constexpr float kWallLeft = 3.0f;

    void SetUp() override {
        PhysicsObject::gravityModifier = 2.8f;
        f.setFrameTime(0.02f);  // one frame is one physics step
        json objects = json::array({box("Ground", {0, 0}, {40, 1})});
        for (int i = 0; i < kSlabs; ++i)
            objects.push_back(
                box("Slab" + std::to_string(i), {0.52f + 0.01f * static_cast<float>(i), 1.6f}, {0.002f, 0.5f}, true));
        objects.push_back(box("Wall", {kWallLeft + 0.2f, 2.0f}, {0.4f, 2.0f}));
        objects.push_back({{"name", "Body"},
                           {"position", {0, 1.01f}},
                           {"components",
                            {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                             {{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}},
                             {{"type", "PhysicsObject"}}}}});
        f.load(json{{"objects", objects}}.dump());
        f.step();  // creation hooks; physics runs from the next frame
        body = f.find("Body")->getComponent<PhysicsObject>();
    }
    void TearDown() override { PhysicsObject::gravityModifier = 2.8f; }

    // One frame of the script, counted whole and not only its physics tick. The base's frame
    // tick clears targetVelocity after the physics tick, so it is written before every frame.
    void scriptStep(int s) {
        if (s % kPeriod == 0) {
            body->rb2d->setPosition({-3.0f, 1.01f});
            body->velocity = Vec2{0.0f, s % (2 * kPeriod) == 0 ? 6.0f : 0.0f};
        }
        body->targetVelocity = Vec2{kRunSpeed, 0.0f};
        f.step();
        everGrounded = everGrounded || body->grounded;
        maxX = std::max(maxX, body->rb2d->position().x);
    }

    test::SceneFixture f;
    PhysicsObject* body = nullptr;
    bool everGrounded = false;
    float maxX = -1e9f;
};

TEST_F(PhysicsObjectAllocation, PhysicsStepsDoNotAllocateOnceWarm) {
    for (int s = 0; s < 2 * kPeriod; ++s) scriptStep(s);
    ASSERT_TRUE(body->grounded);
    ASSERT_NEAR(body->rb2d->position().x, kWallLeft - 0.5f - PhysicsObject::shellRadius, 1e-3f)
        << "the body came to rest against the wall";
    std::array<RaycastHit2D, PhysicsObject::kHitBufferSize + 8> hits{};
    body->rb2d->setPosition({0.0f, 1.01f});
    ASSERT_GT(body->rb2d->cast({1, 0}, body->contactFilter, std::span(hits), 0.41f), PhysicsObject::kHitBufferSize)
        << "one sweep through the slabs meets more hits than the body keeps";

    everGrounded = false;
    maxX = -1e9f;
    std::size_t allocations = 0;
    {
        test::AllocationCount count;
        for (int s = 2 * kPeriod; s < 4 * kPeriod; ++s) scriptStep(s);
        allocations = count.allocations();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_TRUE(everGrounded);
    EXPECT_LT(maxX, kWallLeft) << "the wall held the body in the counted steps";
    EXPECT_NEAR(body->rb2d->position().x, kWallLeft - 0.5f - PhysicsObject::shellRadius, 1e-3f);
}

}  // namespace
}  // namespace bm
