/*
 * Checks which contact and trigger reports a physics world leaves after a step. A test places
 * colliders, moves bodies by hand or by velocity, calls step(0.02f) and compares the reports with
 * an expected text such as "enter:0-1". A step replaces the reports of the step before, so the
 * order of moving, stepping and reading matters. In a pair the collider with the lower handle
 * comes first, so the order in which colliders are created decides which one the expected text
 * names first.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/physics/physics_world.h"
#include "physics_fixture.h"

namespace bm::physics {
namespace {

// Each step's reports, flattened to text so a sequence reads like the story it tells.
class PhysicsWorldReports : public PhysicsFixture {
protected:
    static std::string kindName(EventKind kind) {
        switch (kind) {
            case EventKind::Enter:
                return "enter";
            case EventKind::Stay:
                return "stay";
            case EventKind::Exit:
                return "exit";
        }
        // Reached when the value is none of the three kinds; an odd event then shows up in the
        // compared text.
        return "?";
    }

    // The event type is deduced from the argument, which works because the world hands out spans;
    // a vector would not match this parameter. Contact and trigger events share the loop since
    // both have kind, colliderA and colliderB.
    template <class Event>
    static std::string describe(std::span<const Event> events) {
        std::string out;
        for (const Event& e : events) {
            // The space goes in front of the second and later events, so a step without reports
            // gives exactly "", which the tests compare against.
            if (!out.empty()) out.append(" ");
            out.append(describe(kindName(e.kind).c_str(), e.colliderA, e.colliderB));
        }
        return out;
    }

    static std::string describe(const char* kind, ColliderId a, ColliderId b) {
        std::string out(kind);
        // The text holds the slot index alone. Two handles that used the same slot one after the
        // other look alike here, so a test about a reused slot has to compare the handles
        // themselves.
        out.append(":").append(std::to_string(a.index)).append("-").append(std::to_string(b.index));
        return out;
    }

    std::string triggers() const { return describe(world.triggerEvents()); }
    std::string contacts() const { return describe(world.contactEvents()); }
    static std::string pair(const char* kind, ColliderId a, ColliderId b) { return describe(kind, a, b); }
    // The reports of a trigger pair's first step: its enter, then its stay.
    static std::string entered(ColliderId a, ColliderId b) { return pair("enter", a, b) + " " + pair("stay", a, b); }

    // Finds a body's collider by asking which colliders cover the body's position. It therefore
    // needs a shape that covers that point. Colliders of other bodies or of the static scene may
    // be found there too, so the owner is checked; with no match the result is a default handle.
    ColliderId firstCollider(BodyId body) {
        std::array<ColliderId, 4> found{};
        std::size_t n = world.overlapPoint(world.bodyPosition(body), {~0u, true}, found);
        for (std::size_t i = 0; i < n; ++i) {
            if (world.colliderBody(found[i]) == body) return found[i];
        }
        return {};
    }
};

TEST_F(PhysicsWorldReports, KinematicAgainstStaticEntersOnceAndExits) {
    int groundTag = 0;
    int bodyTag = 0;
    ColliderId ground = world.createCollider({}, ShapeDef::box({20, 1}), 0, &groundTag);
    // The box is 1 high, so its centre at -0.5 puts the top of the ground at y = 0 and the gaps
    // below can be read from the body's height.
    world.setColliderPose(ground, Pose{{0, -0.5f}});
    BodyDef def;
    def.type = BodyType::Kinematic;
    def.position = {0, 0.55f};  // 0.05 above the ground: not touching
    BodyId body = world.createBody(def);
    ColliderId box = world.createCollider(body, ShapeDef::box({1, 1}), 0, &bodyTag);

    world.step(0.02f);
    EXPECT_EQ(contacts(), "");
    // The body's underside is at 0.51 - 0.5 = 0.01. A gap that small counts as touching, although
    // the shapes do not overlap.
    world.setBodyPosition(body, {0, 0.51f});  // the kinematic body's resting gap
    world.step(0.02f);
    ASSERT_EQ(contacts(), pair("enter", ground, box));
    const ContactEvent& enter = world.contactEvents()[0];
    EXPECT_EQ(enter.userA, &groundTag);
    EXPECT_EQ(enter.userB, &bodyTag);
    EXPECT_NEAR(enter.normal.x, 0.0f, 1e-6f);
    EXPECT_NEAR(enter.normal.y, -1.0f, 1e-6f) << "from B (the body) toward A (the ground)";
    // The reported point lies on the body's underside, 0.01 above the ground.
    EXPECT_NEAR(enter.point.y, 0.01f, 1e-5f);
    // Sliding sideways by 0.9 in total keeps the gap at 0.01, so the pair goes on touching and
    // nothing new is reported.
    for (int i = 0; i < 3; ++i) {
        world.setBodyPosition(body, world.bodyPosition(body) + Vec2{0.3f, 0});
        world.step(0.02f);
        EXPECT_EQ(contacts(), "") << "contacts have no stay reports";
    }
    // The centre at 0.521 leaves a gap of 0.021, which is enough to end the contact that a gap of
    // 0.01 had started.
    world.setBodyPosition(body, {0, 0.52f + 0.001f});  // gap 0.021
    world.step(0.02f);
    EXPECT_EQ(contacts(), pair("exit", ground, box));
    // The exit belongs to the one step in which the pair ended; the step after it is silent.
    world.step(0.02f);
    EXPECT_EQ(contacts(), "");
}

TEST_F(PhysicsWorldReports, DynamicBodyLandingEntersOnceAndLeavingExits) {
    ColliderId ground = addBox({0, -0.5f}, {20, 1});
    BodyId body = addBody(BodyType::Dynamic, {0, 2}, ShapeDef::box({1, 1}));
    ColliderId box = firstCollider(body);
    std::vector<std::string> seen;
    for (int i = 0; i < 150; ++i) {
        world.step(0.02f);
        // Silent steps are skipped, so the list holds one entry only if the body neither bounces
        // off nor is reported again while it rests. The 150 steps cover 3 seconds.
        if (!contacts().empty()) seen.push_back(contacts());
    }
    EXPECT_EQ(seen, std::vector<std::string>{pair("enter", ground, box)});
    world.setBodyPosition(body, {0, 5});
    world.step(0.02f);
    EXPECT_EQ(contacts(), pair("exit", ground, box));
}

TEST_F(PhysicsWorldReports, TriggerPairsStayEveryStepUntilTheyExit) {
    ColliderId zone = addBox({5, 0}, {2, 2}, 0, true);
    ShapeDef sensor = ShapeDef::box({1, 1});
    sensor.isTrigger = true;
    BodyId body = addBody(BodyType::Kinematic, {2, 0}, sensor);
    ColliderId probe = firstCollider(body);
    world.setVelocity(body, {25, 0});  // half a unit per step
    std::vector<std::string> seen;
    for (int i = 0; i < 14; ++i) {
        world.step(0.02f);
        seen.push_back(triggers());
    }
    // Overlap (touching counts) while the centres are within 1.5: x from 3.5 to 6.5.
    std::vector<std::string> expected;
    for (int i = 0; i < 14; ++i) {
        float x = 2.0f + 0.5f * (i + 1);
        bool inside = x >= 3.5f && x <= 6.5f;
        // The previous position is half a unit back. The first step has no earlier one to compare
        // with, hence the test on i. Multiples of 0.5 are exact in a float, so the edges 3.5 and
        // 6.5 compare reliably: the enter comes at i = 2, the last stay at i = 8 and the exit at i
        // = 9.
        bool wasInside = i > 0 && (x - 0.5f) >= 3.5f && (x - 0.5f) <= 6.5f;
        if (inside) {
            // The first step of an overlap reports its enter and then its stay.
            expected.push_back(wasInside ? pair("stay", zone, probe)
                                         : pair("enter", zone, probe) + " " + pair("stay", zone, probe));
        } else {
            expected.push_back(wasInside ? pair("exit", zone, probe) : std::string());
        }
    }
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(world.contactEvents().empty()) << "triggers never make contacts";
}

TEST_F(PhysicsWorldReports, AnOverlapOfOneStepStillStaysOnceBetweenItsEnterAndExit) {
    ColliderId zone = addBox({0, 0}, {1, 1}, 0, true);
    BodyId body = addBody(BodyType::Kinematic, {-3, 0}, ShapeDef::box({1, 1}));
    ColliderId box = firstCollider(body);
    world.step(0.02f);
    // Setting the position jumps the body from -3 straight into the zone, and the next jump takes
    // it out again, so the overlap lasts for exactly one step.
    world.setBodyPosition(body, {0, 0});
    world.step(0.02f);
    EXPECT_EQ(triggers(), pair("enter", zone, box) + " " + pair("stay", zone, box));
    world.setBodyPosition(body, {3, 0});
    world.step(0.02f);
    EXPECT_EQ(triggers(), pair("exit", zone, box));
}

TEST_F(PhysicsWorldReports, SolidBodyThroughATriggerAndStaticPairsNever) {
    ColliderId zone = addBox({0, 0}, {4, 1}, 0, true);
    addBox({0, 0}, {4, 1});  // a static solid inside a static trigger: never reported
    BodyId body = addBody(BodyType::Kinematic, {0, 3}, ShapeDef::box({1, 1}));
    ColliderId box = firstCollider(body);
    world.step(0.02f);
    EXPECT_EQ(triggers(), "");
    // The body now spans y from 0 to 1 and overlaps both static shapes, whose tops are at 0.5. The
    // solid one must add nothing to the trigger reports.
    world.setBodyPosition(body, {0, 0.5f});
    world.step(0.02f);
    EXPECT_EQ(triggers(), entered(zone, box));
}

TEST_F(PhysicsWorldReports, DisablingOrDestroyingEndsPairsAtTheNextStep) {
    int zoneTag = 1;
    int probeTag = 2;
    ShapeDef trigger = ShapeDef::box({2, 2});
    trigger.isTrigger = true;
    ColliderId zone = world.createCollider({}, trigger, 0, &zoneTag);
    BodyDef def;
    def.type = BodyType::Kinematic;
    BodyId body = world.createBody(def);
    ColliderId probe = world.createCollider(body, ShapeDef::box({1, 1}), 0, &probeTag);
    world.step(0.02f);
    ASSERT_EQ(triggers(), entered(zone, probe));

    world.setColliderEnabled(probe, false);
    EXPECT_EQ(triggers(), entered(zone, probe)) << "the last step's reports stay until the next step";
    world.step(0.02f);
    EXPECT_EQ(triggers(), pair("exit", zone, probe));
    // Enabling the collider again starts a new pair, with an enter of its own, although nothing
    // has moved.
    world.setColliderEnabled(probe, true);
    world.step(0.02f);
    EXPECT_EQ(triggers(), entered(zone, probe));

    world.destroyCollider(zone);
    ColliderId replacement = world.createCollider({}, trigger, 0, nullptr);  // reuses the slot
    // The rest depends on this: with equal indices, the old pair and the new one can be told apart
    // only by the full handles.
    ASSERT_EQ(replacement.index, zone.index);
    world.step(0.02f);
    // Stops the test here on a wrong count, before the events are read by position.
    ASSERT_EQ(world.triggerEvents().size(), 3u) << "the old pair's exit, the new pair's enter and stay";
    const TriggerEvent& first = world.triggerEvents()[0];
    const TriggerEvent& second = world.triggerEvents()[1];
    EXPECT_EQ(world.triggerEvents()[2].kind, EventKind::Stay);
    EXPECT_EQ(first.kind, EventKind::Exit);
    EXPECT_EQ(first.colliderA, zone) << "the old handle, so the caller can tell which ended";
    EXPECT_EQ(first.userA, &zoneTag) << "user pointers outlive the collider for its exit";
    EXPECT_EQ(first.userB, &probeTag);
    EXPECT_EQ(second.kind, EventKind::Enter);
    EXPECT_EQ(second.colliderA, replacement);

    // Destroying the body leaves its collider as a static one: a static pair is no pair.
    world.destroyBody(body);
    // The probe still overlaps the replacement zone, but neither has a body now, so the pair ends.
    world.step(0.02f);
    EXPECT_EQ(triggers(), pair("exit", replacement, probe));
    EXPECT_TRUE(world.contains(probe));
    EXPECT_EQ(world.colliderBody(probe), BodyId{});
}

TEST_F(PhysicsWorldReports, CollisionMatrixAndOwnBodyFilterPairs) {
    ColliderId ground = addBox({0, -0.5f}, {20, 1}, 3);
    ColliderId zone = addBox({0, 0.5f}, {4, 1}, 4, true);
    BodyDef def;
    def.type = BodyType::Kinematic;
    def.position = {0, 0.51f};
    BodyId body = world.createBody(def);
    ColliderId box = world.createCollider(body, ShapeDef::box({1, 1}), 8);
    ShapeDef inner = ShapeDef::box({0.5f, 0.5f});
    inner.isTrigger = true;
    world.createCollider(body, inner, 8);  // overlaps its own box: never a pair
    // Layer 8 is the body's and layer 4 the zone's, so the zone stays silent while the ground on
    // layer 3 is still reported.
    world.setLayerCollision(8, 4, false);
    world.step(0.02f);
    EXPECT_EQ(contacts(), pair("enter", ground, box));
    EXPECT_EQ(triggers(), "");
    world.setLayerCollision(8, 4, true);
    // The layers are given in the opposite order to the calls above; the setting applies to the
    // pair either way. Nothing moves, so the change of the matrix alone ends the contact and
    // starts the trigger pairs.
    world.setLayerCollision(3, 8, false);
    world.step(0.02f);
    EXPECT_EQ(contacts(), pair("exit", ground, box));
    // The zone with both of the body's colliders, each pair's enter and then its stay.
    ASSERT_EQ(world.triggerEvents().size(), 4u);
    EXPECT_EQ(world.triggerEvents()[0].colliderA, zone);
    // The first two events are the enter and the stay of one pair, so they name the same collider;
    // the third begins the next pair.
    EXPECT_EQ(world.triggerEvents()[0].colliderB, world.triggerEvents()[1].colliderB);
    EXPECT_LT(world.triggerEvents()[1].colliderB, world.triggerEvents()[2].colliderB) << "sorted";
}

TEST_F(PhysicsWorldReports, MovingPairsAreReportedOnceInHandleOrder) {
    std::vector<ColliderId> boxes;
    std::vector<BodyId> bodies;
    // Three kinematic boxes in a touching row, plus a static floor under them.
    ColliderId floor = addBox({0, -0.5f}, {20, 1});
    for (int i = 0; i < 3; ++i) {
        // Centres 1.01 apart leave gaps of 0.01 between neighbours, and the height 0.505 leaves
        // 0.005 above the floor. The first and the third box are 1.02 apart and make no pair.
        bodies.push_back(addBody(BodyType::Kinematic, {static_cast<float>(i) * 1.01f, 0.505f}, ShapeDef::box({1, 1})));
        boxes.push_back(firstCollider(bodies.back()));
    }
    world.step(0.02f);
    std::string expected;
    // Sorted by the first handle and then by the second. The floor was created first and so leads
    // its pairs. A pair of two moving boxes is listed once, not once for each body.
    for (auto [a, b] : {std::pair{floor, boxes[0]}, std::pair{floor, boxes[1]}, std::pair{floor, boxes[2]},
                        std::pair{boxes[0], boxes[1]}, std::pair{boxes[1], boxes[2]}}) {
        if (!expected.empty()) expected.append(" ");
        expected.append(pair("enter", a, b));
    }
    EXPECT_EQ(contacts(), expected);
}

TEST_F(PhysicsWorldReports, OneWayPlatformTouchesOnlyWhatIsOnTop) {
    ColliderId platform = addBox({0, 0}, {4, 0.5f}, 0, false, true);  // top at 0.25
    // The body's underside is at 0.26, a gap of 0.01 above the platform's top.
    BodyId body = addBody(BodyType::Kinematic, {0, 0.76f}, ShapeDef::box({1, 1}));
    ColliderId box = firstCollider(body);
    world.step(0.02f);
    EXPECT_EQ(contacts(), pair("enter", platform, box));
    // The body spans y from -0.3 to 0.7, right across the platform, and yet the contact ends,
    // because the body is no longer on top.
    world.setBodyPosition(body, {0, 0.2f});  // jumping up through it
    world.step(0.02f);
    EXPECT_EQ(contacts(), pair("exit", platform, box));
    // The body's top is at -0.26, just 0.01 under the platform's underside at -0.25. From above
    // this gap would touch; from below it must not.
    world.setBodyPosition(body, {0, -0.76f});  // just below it
    world.step(0.02f);
    EXPECT_EQ(contacts(), "");
}

}  // namespace
}  // namespace bm::physics
