#include "player/physics_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "core/bodies/physics_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

using nlohmann::json;

// A body whose controller asks for a fixed run speed every frame, and notes whether
// any physics step since it was made found ground.
class Mover : public PhysicsObject {
public:
    static void reflect(ClassBuilder<Mover>& c) {
        c.base<PhysicsObject>();
        c.field("runSpeed", &Mover::runSpeed);
    }
    float runSpeed = 0.0f;
    bool everGrounded = false;
    void update() override {
        targetVelocity = Vec2{runSpeed, 0.0f};
        everGrounded = everGrounded || grounded;
    }
};

// A controller with its own creation step, as the player and the walking monster have:
// the base's contact filter set-up does not run for it.
class OwnStartMover : public Mover {
public:
    static void reflect(ClassBuilder<OwnStartMover>& c) { c.base<Mover>(); }
    void start() override {}
};

// One frame is one physics step of 0.02 s, so each step can be looked at.
class PhysicsObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        PhysicsObject::gravityModifier = 2.8f;
        f.engine().types().add<Mover>("Mover");
        f.engine().types().add<OwnStartMover>("OwnStartMover");
        f.setFrameTime(0.02f);
    }
    void TearDown() override { PhysicsObject::gravityModifier = 2.8f; }

    static json box(const std::string& name, Vec2 position, Vec2 size, bool oneWay = false) {
        return {{"name", name},
                {"position", {position.x, position.y}},
                {"components",
                 {{{"type", "BoxCollider2D"}, {"fields", {{"size", {size.x, size.y}}, {"oneWay", oneWay}}}}}}};
    }
    // A 1 x 1 kinematic body with a Mover.
    static json body(const std::string& name, Vec2 position, float runSpeed = 0.0f) {
        return {{"name", name},
                {"position", {position.x, position.y}},
                {"components",
                 {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                  {{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}},
                  {{"type", "Mover"}, {"fields", {{"runSpeed", runSpeed}}}}}}};
    }
    void load(const json& objects) {
        f.load(json{{"objects", objects}}.dump());
        f.step();  // creation hooks; physics runs from the next frame
    }
    Mover& mover(const std::string& name) { return *f.find(name)->getComponent<Mover>(); }
    Vec2 position(const std::string& name) { return f.find(name)->transform().position(); }

    test::SceneFixture f;
};

constexpr float kGravityY = -9.81f;
constexpr float kStep = 0.02f;

TEST_F(PhysicsObjectTest, FallingOntoFlatGroundStopsAndRestsOneShellAbove) {
    // Ground top at y = 0.5; the body's bottom starts 2 units above it.
    load(json::array({box("Ground", {0, 0}, {20, 1}), body("Body", {0, 3})}));
    f.step(60);
    Mover& m = mover("Body");
    EXPECT_TRUE(m.grounded);
    EXPECT_EQ(m.velocity.y, 0.0f);
    EXPECT_EQ(m.groundNormal, Vec2(0.0f, 1.0f));
    EXPECT_NEAR(position("Body").y, 0.5f + 0.5f + PhysicsObject::shellRadius, 1e-5f);
    // And it stays there, step after step.
    f.step(30);
    EXPECT_NEAR(position("Body").y, 1.01f, 1e-5f);
    EXPECT_TRUE(m.grounded);
}

TEST_F(PhysicsObjectTest, TheGravityStepIsTheSharedModifierTimesWorldGravity) {
    load(json::array({body("A", {0, 50}), body("B", {5, 50})}));
    Mover& a = mover("A");
    Mover& b = mover("B");
    f.step();
    EXPECT_NEAR(a.velocity.y, 2.8f * kGravityY * kStep, 1e-5f);
    // One static for every body: changing it changes the next step of both.
    PhysicsObject::gravityModifier = 1.0f;
    float before = b.velocity.y;
    f.step();
    EXPECT_NEAR(a.velocity.y - before, kGravityY * kStep, 1e-5f);
    EXPECT_NEAR(b.velocity.y - before, kGravityY * kStep, 1e-5f);
}

TEST_F(PhysicsObjectTest, AMoveOfAThousandthOrLessIsAppliedWithoutASweep) {
    // The body hangs 0.0005 above the ground, inside the shell, and creeps down by 0.0008
    // a step: unswept, it sinks into the ground instead of being pushed back to the shell.
    load(json::array({box("Ground", {0, 0}, {20, 1}), body("Body", {0, 1.0005f})}));
    PhysicsObject::gravityModifier = 0.0f;
    Mover& m = mover("Body");
    m.velocity = Vec2{0.0f, -0.04f};
    f.step();
    EXPECT_NEAR(position("Body").y, 1.0005f - 0.0008f, 1e-6f);
    EXPECT_FALSE(m.grounded);
    EXPECT_EQ(m.velocity.y, -0.04f);
    // Just over the threshold the sweep runs and the shell pushes the body back out.
    m.velocity = Vec2{0.0f, -0.06f};
    f.step();
    EXPECT_NEAR(position("Body").y, 1.0005f - 0.0008f + PhysicsObject::shellRadius, 1e-6f);
    EXPECT_TRUE(m.grounded);
    EXPECT_EQ(m.velocity.y, 0.0f);
}

TEST_F(PhysicsObjectTest, ABodyThatNeverLandedDoesNotMoveSidewaysUntilItLands) {
    load(json::array({box("Ground", {0, 0}, {40, 1}), body("Body", {0, 4}, 5.0f)}));
    f.step(10);
    EXPECT_EQ(position("Body").x, 0.0f);
    EXPECT_LT(position("Body").y, 4.0f);
    f.step(40);
    ASSERT_TRUE(mover("Body").grounded);
    float landedX = position("Body").x;
    f.step(10);
    EXPECT_NEAR(position("Body").x - landedX, 10 * 5.0f * kStep, 1e-4f);
}

TEST_F(PhysicsObjectTest, AWallRemovesTheSpeedIntoItAndStopsTheBodyAShellAway) {
    // Wall's left face at x = 3.
    load(json::array({box("Ground", {0, 0}, {40, 1}), box("Wall", {3.5f, 3}, {1, 4}), body("Body", {0, 1.01f}, 5.0f)}));
    f.step(60);
    EXPECT_NEAR(position("Body").x, 3.0f - 0.5f - PhysicsObject::shellRadius, 1e-4f);
    EXPECT_EQ(mover("Body").velocity.x, 0.0f);
}

// The surface's normal against the ground test (normal.y strictly above minGroundNormalY).
struct SlopeCase {
    float normalY;
    float minGroundNormalY;
    bool ground;
};

class GroundNormalTest : public PhysicsObjectTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(GroundNormalTest, OnlyASurfaceSteeperThanTheLimitIsNotGround) {
    const SlopeCase& c = GetParam();
    json objects = json::array();
    if (c.normalY >= 1.0f) {
        objects.push_back(box("Surface", {0, 0}, {20, 1}));
        objects.push_back(body("Body", {0, 1.5f}));
    } else {
        // A wedge rising to the right whose top face has the wanted normal.
        float rise = std::sqrt(1.0f - c.normalY * c.normalY) / c.normalY;
        objects.push_back(
            {{"name", "Surface"},
             {"components",
              {{{"type", "PolygonCollider2D"}, {"fields", {{"points", {{0, 0}, {10, 0}, {10, 10 * rise}}}}}}}}});
        objects.push_back(body("Body", {5, 5 * rise + 1.5f}));
    }
    objects.back()["components"][2]["fields"]["minGroundNormalY"] = c.minGroundNormalY;
    load(objects);
    f.step(40);
    Mover& m = mover("Body");
    EXPECT_EQ(m.everGrounded, c.ground) << "normal y " << c.normalY;
    if (!c.ground) {
        EXPECT_EQ(m.groundNormal, Vec2{});
    } else {
        EXPECT_NEAR(m.groundNormal.y, c.normalY, 1e-4f);
        // Standing on ground, the vertical pass changes only the vertical speed.
        EXPECT_EQ(m.velocity.x, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slopes, GroundNormalTest,
                         ::testing::Values(SlopeCase{0.66f, 0.65f, true}, SlopeCase{0.64f, 0.65f, false},
                                           // Exactly at the limit is not ground: flat ground, limit 1.
                                           SlopeCase{1.0f, 1.0f, false}, SlopeCase{1.0f, 0.999f, true}));

TEST_F(PhysicsObjectTest, AOneWayPlatformHoldsOnlyABodyFallingOntoItsTop) {
    // Platform top at y = 3.25, 0.5 thick; the body starts under it on the ground.
    load(json::array(
        {box("Ground", {0, 0}, {40, 1}), box("Platform", {0, 3}, {4, 0.5f}, true), body("Body", {0, 1.01f})}));
    Mover& m = mover("Body");
    f.step(2);
    ASSERT_TRUE(m.grounded);
    // From below: a jump passes through the platform...
    m.velocity.y = 15.0f;
    float highest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        f.step();
        highest = std::max(highest, position("Body").y);
    }
    EXPECT_GT(highest, 3.25f + 0.5f);
    // ...and, falling back, the body lands on its top.
    EXPECT_TRUE(m.grounded);
    EXPECT_NEAR(position("Body").y, 3.25f + 0.5f + PhysicsObject::shellRadius, 1e-4f);
}

TEST_F(PhysicsObjectTest, TheBaseCreationStepFiltersByLayerAndAControllersOwnKeepsTheDefault) {
    // Layer 3 bodies ignore layer 4 in the physics settings; the floor is on layer 4 and a
    // trigger area lies across every fall.
    f.engine().system<Physics2D>()->setLayerCollision(3, 4, false);
    json floor = box("Floor", {0, 0}, {40, 1});
    floor["layer"] = 4;
    json zone = box("Zone", {0, 2.5f}, {40, 1});
    zone["components"][0]["fields"]["isTrigger"] = true;
    auto onLayer3 = [](json object, const char* type) {
        object["layer"] = 3;
        object["components"][2]["type"] = type;
        return object;
    };
    json plain = onLayer3(body("Plain", {0, 4}), "PhysicsObject");
    plain["components"][2]["fields"] = {{"targetVelocity", {3, 0}}};
    load(json::array({floor, zone, plain, onLayer3(body("Own", {5, 4}), "OwnStartMover")}));
    auto& plainBody = *f.find("Plain")->getComponent<PhysicsObject>();
    EXPECT_EQ(plainBody.targetVelocity, Vec2{}) << "the base frame step asks for no motion";
    f.step(60);
    // The base creation step: triggers and ignored layers are not reported, so it falls through.
    EXPECT_LT(position("Plain").y, 0.0f);
    // The default filter reports every layer but no trigger: the body stands on the floor.
    EXPECT_NEAR(position("Own").y, 1.01f, 1e-4f);
    EXPECT_TRUE(mover("Own").grounded);
}

TEST_F(PhysicsObjectTest, AOneWaySlopeHoldsNothing) {
    // A one-way wedge whose top is not level, above flat ground: a body falling onto it passes.
    json wedge = {
        {"name", "Wedge"},
        {"components",
         {{{"type", "PolygonCollider2D"}, {"fields", {{"points", {{-3, 2}, {3, 2}, {3, 3}}}, {"oneWay", true}}}}}}};
    load(json::array({box("Ground", {0, 0}, {40, 1}), wedge, body("Body", {1, 5})}));
    f.step(80);
    EXPECT_NEAR(position("Body").y, 1.01f, 1e-4f);
    EXPECT_EQ(mover("Body").groundNormal, Vec2(0.0f, 1.0f));
}

// A one-way block across the body's path, a solid wall further on: the body walks through
// the block at its own height, neither stopped nor lifted, and stops at the wall.
struct SideBlock {
    float centerY;
    float height;
};
class OneWaySideTest : public PhysicsObjectTest, public ::testing::WithParamInterface<SideBlock> {};

TEST_P(OneWaySideTest, AOneWayPlatformIsPassedFromTheSideAtTheBodysHeight) {
    const SideBlock block = GetParam();
    load(json::array({box("Ground", {0, 0}, {40, 1}), box("Block", {3, block.centerY}, {1, block.height}, true),
                      box("Wall", {8.5f, 3}, {1, 4}), body("Body", {0, 1.01f}, 5.0f)}));
    float highest = 0.0f;
    for (int i = 0; i < 100; ++i) {
        f.step();
        highest = std::max(highest, position("Body").y);
    }
    EXPECT_NEAR(highest, 1.01f, 1e-4f) << "the crossing lifted the body";
    EXPECT_NEAR(position("Body").x, 8.0f - 0.5f - PhysicsObject::shellRadius, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Blocks, OneWaySideTest,
                         ::testing::Values(SideBlock{1.5f, 1.0f},    // over the body's upper half
                                           SideBlock{1.0f, 1.0f},    // the body's height, on the ground
                                           SideBlock{0.6f, 0.2f}));  // a low step at its feet

// Thin one-way slabs right ahead of a running body, all met by one horizontal sweep and
// all dropped by the one-way test, then a wall within the same sweep: with 16 slabs the
// wall is the 17th hit and is lost, so the body runs into it.
class HitBufferTest : public PhysicsObjectTest, public ::testing::WithParamInterface<int> {};

TEST_P(HitBufferTest, OnlyTheNearestSixteenHitsOfASweepAreConsidered) {
    const int slabs = GetParam();
    json objects = json::array({box("Ground", {0, 0}, {40, 1}), body("Body", {0, 1.01f})});
    for (int i = 0; i < slabs; ++i)
        objects.push_back(
            box("Slab" + std::to_string(i), {0.52f + 0.01f * static_cast<float>(i), 1.6f}, {0.002f, 0.5f}, true));
    objects.push_back(box("Wall", {1.0f, 2.0f}, {0.4f, 2.0f}));  // left face at 0.8
    load(objects);
    f.step(3);
    Mover& m = mover("Body");
    ASSERT_TRUE(m.grounded);
    // One step at 20 units/s sweeps 0.4 + shell: the slabs lie 0.02 to 0.21 ahead, the wall 0.3 ahead.
    m.runSpeed = 20.0f;
    f.step();  // the controller writes the speed
    float start = position("Body").x;
    f.step();  // one physics step with it
    float moved = position("Body").x - start;
    if (slabs < PhysicsObject::kHitBufferSize) {
        EXPECT_NEAR(moved, 0.3f - PhysicsObject::shellRadius, 1e-4f);
    } else {
        EXPECT_NEAR(moved, 0.4f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Slabs, HitBufferTest, ::testing::Values(15, 16, 20));

}  // namespace
}  // namespace bm
