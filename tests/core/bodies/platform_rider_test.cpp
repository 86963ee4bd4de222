/*
 * Steps small scenes to check that a character on a kinematic platform keeps one shell of
 * clearance however the platform moves. The fixture builds both boxes; Stander lets its
 * PlatformRider carry it, sweeps down and reports its ground, while Mover shifts the platform in
 * the same physics tick. The tests then read the gap or offset between the two transforms after
 * whole frames.
 */
#include "core/bodies/platform_rider.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/bodies/box_collider_2d.h"
#include "core/bodies/collider_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/engine/engine.h"
#include "core/scene/behaviour.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

constexpr float kShell = 0.01f;

// The least a character does: each physics step it is carried, then it falls at `fallSpeed`
// by a sweep that stops a shell above the ground, and says what it stands on.
class Stander : public Behaviour {
public:
    float fallSpeed = 2.0f;  // world units per second
    PlatformRider rider;
    std::array<RaycastHit2D, 16> hits{};
    ContactFilter2D filter;
    void onEnable() override { rider.attach(*gameObject().getComponent<Rigidbody2D>(), filter, hits, kShell); }
    void onDisable() override { rider.detach(); }
    // The carry comes first so that the sweep starts from where the platform has taken the body.
    void fixedUpdate() override {
        Rigidbody2D& body = *gameObject().getComponent<Rigidbody2D>();
        rider.carry();
        float distance = fallSpeed * engine().clock().deltaTime();
        // Looks a shell further than the fall, so ground one shell below is still found. At rest,
        // with a 0.02 s step, the fall is 0.04 and the reach 0.05: the hit at 0.01 cuts the fall
        // to 0 and the rider stays grounded.
        int n = body.cast({0, -1}, filter, hits, distance + kShell);
        Collider2D* ground = nullptr;
        for (int i = 0; i < n; ++i) {
            // A normal.y of 0.65 is a slope of about 49 degrees; walls and steeper faces neither
            // stop the fall nor become the ground.
            if (hits[i].normal.y <= 0.65f) continue;
            ground = hits[i].collider;
            // Goes negative when the hit is nearer than a shell: 0.004 - 0.01 = -0.006 moves the
            // body up by 0.006.
            distance = std::min(distance, hits[i].distance - kShell);
        }
        body.setPosition(body.position() + Vec2{0, -distance});
        rider.standOn(ground);
    }
};

// Moves its object at a constant velocity in the physics tick, as the moving platform does.
class Mover : public Behaviour {
public:
    Vec2 velocity{};
    void fixedUpdate() override {
        gameObject().transform().translate(velocity * engine().clock().deltaTime());
    }
};

class PlatformRiderTest : public ::testing::Test {
protected:
    test::SceneFixture f;

    // An empty `body` gives a collider without a rigidbody, as for the wall. The caller activates
    // the object once its components are in place.
    GameObject& box(const std::string& name, Vec2 at, Vec2 size, const std::string& body = "") {
        GameObject& o = f.engine().graph().create(name);
        o.transform().setPosition(at);
        if (!body.empty()) o.addComponent<Rigidbody2D>().setBodyType(body);
        o.addComponent<BoxCollider2D>().setSize(size);
        return o;
    }
    // A 4 x 0.5 platform with its top at y = 0 and a 1 x 1 rider resting on it.
    void build(Vec2 platformVelocity, bool platformFirst) {
        auto makePlatform = [&] {
            platform = &box("Platform", {0, -0.25f}, {4, 0.5f}, "Kinematic");
            platform->addComponent<Mover>().velocity = platformVelocity;
        };
        auto makeRider = [&] {
            // Centre 0.51 less half the height puts the rider's bottom at 0.01, one shell over the
            // platform's top.
            rider = &box("Rider", {0, 0.5f + kShell}, {1, 1}, "Kinematic");
            stander = &rider->addComponent<Stander>();
        };
        // Only the order of creation changes; the platform is activated first either way.
        if (platformFirst) makePlatform();
        makeRider();
        if (!platformFirst) makePlatform();
        f.engine().graph().activate(*platform);
        f.engine().graph().activate(*rider);
    }
    float gapBelowRider() const {
        return (rider->transform().position().y - 0.5f) - (platform->transform().position().y + 0.25f);
    }

    GameObject* platform = nullptr;
    GameObject* rider = nullptr;
    Stander* stander = nullptr;
};

// At 40 units/s a 0.02 s step lifts the platform 0.8, more than its own thickness and far beyond
// the sweep's reach of 0.05, so the sweep alone could not keep the rider on top.
TEST_F(PlatformRiderTest, ARisingPlatformLiftsTheRiderAtAnySpeedInEitherOrder) {
    for (float speed : {0.5f, 3.0f, 12.0f, 40.0f}) {
        for (bool platformFirst : {true, false}) {
            SCOPED_TRACE("speed " + std::to_string(speed) + (platformFirst ? ", platform first" : ", rider first"));
            build({0, 0}, platformFirst);
            f.step(2);  // standing on it at rest first
            platform->getComponent<Mover>()->velocity = {0, speed};
            for (int frame = 0; frame < 60; ++frame) {
                f.step();
                ASSERT_GT(gapBelowRider(), kShell - 1e-3f) << "frame " << frame;
                ASSERT_LT(gapBelowRider(), kShell + 1e-3f) << "frame " << frame;
            }
            EXPECT_NE(stander->rider.ground(), nullptr) << "still standing on it";
            f.engine().destroy(*platform);
            f.engine().destroy(*rider);
            f.step();
        }
    }
}

TEST_F(PlatformRiderTest, ARiderLandingOnARisingPlatformStaysOnTop) {
    for (bool platformFirst : {true, false}) {
        SCOPED_TRACE(platformFirst ? "platform first" : "rider first");
        build({0, 5}, platformFirst);
        // The rider's bottom starts at 2.5 and closes on the platform at 10 + 5 units/s, so they
        // meet after about 0.17 s of the 1.5 s stepped.
        rider->transform().setPosition({0, 3});
        stander->fallSpeed = 10.0f;
        bool landed = false;
        for (int frame = 0; frame < 90; ++frame) {
            f.step();
            landed = landed || stander->rider.ground();
            if (landed) {
                ASSERT_GT(gapBelowRider(), kShell - 1e-3f) << "frame " << frame;
            }
        }
        EXPECT_TRUE(landed);
        EXPECT_NEAR(gapBelowRider(), kShell, 2e-3f) << "on top at the end of every step";
        f.engine().destroy(*platform);
        f.engine().destroy(*rider);
        f.step();
    }
}

// Moves its object in the frame tick, as the lift does.
class FrameMover : public Behaviour {
public:
    Vec2 velocity{};
    void update() override { gameObject().transform().translate(velocity * engine().clock().deltaTime()); }
};

TEST_F(PlatformRiderTest, APlatformMovedInTheFrameTickCarriesTheRiderInTheSameFrame) {
    build({0, 0}, true);
    f.step(2);
    platform->addComponent<FrameMover>().velocity = {0, 6};
    for (int frame = 0; frame < 60; ++frame) {
        f.step();
        // The lift moved after the physics steps; the end of the frame caught the rider up.
        ASSERT_GT(gapBelowRider(), kShell - 1e-3f) << "frame " << frame;
    }
    EXPECT_NE(stander->rider.ground(), nullptr);
    // The gap check has no upper limit and would pass if nothing moved; one second at 6 units/s
    // brings the rider to about 6.5.
    EXPECT_GT(rider->transform().position().y, 5.0f);
}

TEST_F(PlatformRiderTest, APlatformGoingSidewaysOrDownTakesTheRiderAlong) {
    build({3, -1}, true);
    f.step(2);
    Vec2 offset = rider->transform().position() - platform->transform().position();
    f.stepSeconds(1.0f);
    Vec2 now = rider->transform().position() - platform->transform().position();
    // The tolerances are just over one 0.02 s step of the platform: 0.06 across and 0.02 down.
    EXPECT_NEAR(now.x, offset.x, 0.07f) << "kept its place across the platform";
    EXPECT_NEAR(now.y, offset.y, 0.03f);
}

TEST_F(PlatformRiderTest, AWallStopsTheCarryAShellShort) {
    build({3, 0}, true);
    GameObject& wall = box("Wall", {2.5f, 1.5f}, {1, 3});
    f.engine().graph().activate(wall);
    f.stepSeconds(1.5f);
    // The wall's left face is at x = 2. Only x is checked, because by now the platform's left edge
    // is near 2.5 and the rider has nothing under it.
    EXPECT_NEAR(rider->transform().position().x, 2.0f - 0.5f - kShell, 1e-3f);
    EXPECT_GT(platform->transform().position().x, 3.0f) << "the platform slid on beneath it";
}

TEST_F(PlatformRiderTest, ARiderThatIsThePlatformsChildIsNotCarriedTwice) {
    build({2, 0}, true);
    f.step(2);
    rider->setParent(platform);
    // Measured after setParent, so only later movement counts. A carry on top of the parent's own
    // motion would add about 2 units in the second that follows.
    Vec2 offset = rider->transform().position() - platform->transform().position();
    f.stepSeconds(1.0f);
    Vec2 now = rider->transform().position() - platform->transform().position();
    EXPECT_NEAR(now.x, offset.x, 1e-4f);
}

TEST_F(PlatformRiderTest, ARiderMovedAwayBetweenStepsIsNotCarried) {
    build({0, 0}, true);
    f.step(2);
    ASSERT_NE(stander->rider.ground(), nullptr);
    // A door puts the rider elsewhere while the platform moves in the same frame.
    rider->transform().setPosition({20, 5});
    platform->transform().translate({0, 1});
    // One physics step falls due in this frame, dropping the rider to about 4.96; carried up with
    // the platform it would end near 5.96.
    f.step();
    EXPECT_NEAR(rider->transform().position().x, 20.0f, 1e-5f);
    EXPECT_LT(rider->transform().position().y, 5.0f) << "falls from where the door put it";
    EXPECT_EQ(stander->rider.ground(), nullptr);
}

}  // namespace
}  // namespace bm
