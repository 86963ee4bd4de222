/*
 * Builds small scenes from named boxes, tile grids and lasers, moves them on with the fixture's
 * step, and checks what the 2D physics reports. The first group covers queries, trigger and
 * contact callbacks, moving bodies, tile grids and the settings file. The second covers LineLaser:
 * when its hit handlers are called and how LineLaserWatch hears that a laser came on. Queries made
 * directly on Physics2D need no step in between, while callbacks, bodies and laser hits are
 * checked after frames have run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/bodies/box_collider_2d.h"
#include "core/bodies/collision_2d.h"
#include "core/bodies/line_laser.h"
#include "core/bodies/line_laser_watch.h"
#include "core/bodies/physics_2d.h"
#include "core/bodies/rigidbody_2d.h"
#include "core/bodies/tile_grid.h"
#include "core/scene/behaviour.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// Writes the callbacks it receives as short strings in the order of arrival, so a test can compare
// the sequence and not just the number of calls.
class Reports : public Behaviour {
public:
    std::vector<std::string> seen;
    // A copy of what is heard that outlives the behaviour, for tests that destroy it.
    std::shared_ptr<std::vector<std::string>> alsoTo;
    void onTriggerEnter(Collider2D& o) override { note("enter " + o.gameObject().name); }
    void onTriggerStay(Collider2D& o) override { note("stay " + o.gameObject().name); }
    void onTriggerExit(Collider2D& o) override { note("exit " + o.gameObject().name); }
    void onCollisionEnter(const Collision2D& c) override { note("contact " + c.gameObject->name); }
    void onCollisionExit(const Collision2D& c) override { note("contact exit " + c.gameObject->name); }

private:
    // Both lists get the same text. The shared one is optional and may be attached at any time; it
    // then holds what was heard from that moment on.
    void note(const std::string& report) {
        seen.push_back(report);
        if (alsoTo) alsoTo->push_back(report);
    }
};

class Physics2DTest : public ::testing::Test {
protected:
    // Must stay the first member: the reference below is initialised from its engine, and members
    // are built in the order they are declared.
    test::SceneFixture f;
    Physics2D& physics = *f.engine().system<Physics2D>();

    // An empty body type leaves out the Rigidbody2D, which gives a plain static collider. The
    // position is the centre of the box, so its edges lie half the size away. Activation comes
    // last, when position, body and collider are all set.
    GameObject& box(const std::string& name, Vec2 at, Vec2 size, const std::string& body = "", bool trigger = false) {
        GameObject& o = f.engine().graph().create(name);
        o.transform().setPosition(at);
        if (!body.empty()) o.addComponent<Rigidbody2D>().setBodyType(body);
        auto& c = o.addComponent<BoxCollider2D>();
        c.setSize(size);
        c.setIsTrigger(trigger);
        f.engine().graph().activate(o);
        return o;
    }
};

TEST_F(Physics2DTest, ABodySweptDownReportsTheTrueGapToTheGround) {
    box("Ground", {0, -0.5f}, {10, 1});
    GameObject& mover = box("Mover", {0, 2.0f}, {1, 1}, "Kinematic");
    std::array<RaycastHit2D, 16> hits;
    // The mover's lower edge is at 2 - 0.5 = 1.5 and the ground's top at -0.5 + 0.5 = 0, so the
    // gap is 1.5. The count of 1 also shows that the body's own collider is not among the hits.
    int n = mover.getComponent<Rigidbody2D>()->cast({0, -1}, ContactFilter2D{}, hits, 5.0f);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-5);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-6);
    EXPECT_EQ(&hits[0].collider->gameObject(), f.find("Ground"));
}

TEST_F(Physics2DTest, ARayCanSkipTheCastersOwnBodyAndStillSeeOthersOnItsLayerMask) {
    GameObject& walker = box("Walker", {0, 0}, {1, 1}, "Kinematic");
    GameObject& wall = box("Wall", {3, 0}, {1, 3});
    // The layer is changed after activation, and the mask query further down must already see it.
    wall.layer = 4;
    box("Other", {0, -2}, {1, 1}, "Kinematic");
    Rigidbody2D* own = walker.getComponent<Rigidbody2D>();

    RaycastHit2D plain = physics.raycast({0, 0}, {1, 0}, 5.0f);
    ASSERT_TRUE(plain);
    EXPECT_EQ(&plain.collider->gameObject(), &walker) << "a ray from inside its own shape hits it at once";

    // With its own body skipped, the ray runs on to the wall's near edge at 3 - 0.5 = 2.5.
    RaycastHit2D skipping = physics.raycast({0, 0}, {1, 0}, 5.0f, Physics2D::kAllLayers, false, own);
    ASSERT_TRUE(skipping);
    EXPECT_EQ(&skipping.collider->gameObject(), &wall);
    EXPECT_NEAR(skipping.distance, 2.5f, 1e-5);

    // The mask has all bits but the wall's layer 4. With the walker skipped as well, nothing is
    // left to hit.
    EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 5.0f, ~(1u << 4), false, own)) << "the mask still applies";
    RaycastHit2D down = physics.raycast({0, 0}, {0, -1}, 5.0f, Physics2D::kAllLayers, false, own);
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider->gameObject().name, "Other") << "only the caster's own body is skipped";

    std::array<RaycastHit2D, 4> all;
    // The ray starts outside the walker and crosses it completely, yet it is left out of the list
    // as well; "Other" lies below the ray's line.
    EXPECT_EQ(physics.raycastAll({-2, 0}, {1, 0}, 10.0f, all, Physics2D::kAllLayers, false, own), 1);
    EXPECT_EQ(&all[0].collider->gameObject(), &wall);
}

TEST_F(Physics2DTest, MovingAnObjectByItsTransformIsSeenByTheNextQuery) {
    GameObject& wall = box("Wall", {5, 0}, {1, 4});
    EXPECT_NEAR(physics.raycast({0, 0}, {1, 0}, 20).distance, 4.5f, 1e-5);
    // No step runs between the move and the next ray, so the query itself has to take up the new
    // position: the near edge goes from 4.5 to 7.5.
    wall.transform().setPosition({8, 0});
    EXPECT_NEAR(physics.raycast({0, 0}, {1, 0}, 20).distance, 7.5f, 1e-5);
    // An inactive object drops out of queries at once, again without a step.
    wall.setActive(false);
    EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 20));
}

TEST_F(Physics2DTest, TriggerReportsReachBehavioursAsEnterStayExit) {
    GameObject& area = box("Area", {0, 0}, {2, 2}, "", true);
    auto& seen = area.addComponent<Reports>();
    GameObject& player = box("Player", {5, 0}, {1, 1}, "Kinematic");
    // These frames run while the two are apart. A report made too early would become the first
    // entry and fail the check below.
    f.step(2);
    // The player now covers 0 to 1 in x, inside the area's -1 to 1.
    player.transform().setPosition({0.5f, 0});
    f.setFrameTime(0.02f);
    f.step(3);
    // The player doesn't move away: losing its collider must end the overlap with an exit just as
    // leaving would.
    player.setActive(false);
    f.step(1);
    // Stops the test here if there are too few reports, since the lines below index into the list.
    ASSERT_GE(seen.seen.size(), 3u);
    EXPECT_EQ(seen.seen.front(), "enter Player");
    EXPECT_EQ(seen.seen[1], "stay Player");
    EXPECT_EQ(seen.seen.back(), "exit Player");
}

TEST_F(Physics2DTest, DestroyingAColliderEndsItsPairsWithAnExitForTheOtherSide) {
    GameObject& area = box("Area", {0, 0}, {2, 2}, "", true);
    GameObject& player = box("Player", {0.5f, 0}, {1, 1}, "Kinematic");
    auto& playerSeen = player.addComponent<Reports>();
    auto& areaSeen = area.addComponent<Reports>();
    f.setFrameTime(0.02f);
    f.step(3);
    ASSERT_FALSE(playerSeen.seen.empty());
    EXPECT_EQ(playerSeen.seen.front(), "enter Area");
    // The area's behaviour goes with it; what it hears from now on is kept outside it.
    auto areaHeard = std::make_shared<std::vector<std::string>>();
    // Attached after the overlap began, so the enter and stay reports so far are not in it and it
    // must remain empty.
    areaSeen.alsoTo = areaHeard;
    f.engine().destroy(area);
    // One frame is enough for the surviving side to hear of the exit.
    f.step(1);
    EXPECT_EQ(playerSeen.seen.back(), "exit Area");
    f.step(3);
    // One exit only, and nothing more after the area is gone; the destroyed side hears nothing.
    EXPECT_EQ(playerSeen.seen.back(), "exit Area");
    EXPECT_EQ(std::count(playerSeen.seen.begin(), playerSeen.seen.end(), "exit Area"), 1);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(areaHeard->empty()) << areaHeard->front();
}

TEST_F(Physics2DTest, ADynamicBodyFallsAndComesToRestOnTheGround) {
    box("Ground", {0, -0.5f}, {20, 1});
    GameObject& loot = box("Loot", {0, 3}, {0.5f, 0.5f}, "Dynamic");
    auto& seen = loot.addComponent<Reports>();
    // Thrown up and sideways, so the test covers a landing with sideways speed that must die away,
    // not just a straight drop.
    loot.getComponent<Rigidbody2D>()->setVelocity({2, 4});
    f.stepSeconds(4.0f);
    Vec2 p = loot.transform().position();
    // The box is 0.5 high and the ground's top is at 0, so its centre rests at 0.25; the tolerance
    // allows for the small gap or overlap a solver leaves.
    EXPECT_NEAR(p.y, 0.25f, 0.03f);
    EXPECT_NEAR(loot.getComponent<Rigidbody2D>()->velocity().magnitude(), 0.0f, 0.05f);
    ASSERT_FALSE(seen.seen.empty());
    EXPECT_EQ(seen.seen.front(), "contact Ground");
}

TEST_F(Physics2DTest, AKinematicBodyMovedByTheWorldCarriesItsObjectAndItsChildren) {
    // A target from movePosition and a velocity are both carried out by the step.
    GameObject& lift = box("Lift", {0, 0}, {2, 0.5f}, "Kinematic");
    GameObject& lamp = f.engine().graph().create("Lamp", &lift);
    // A local offset with no body or collider of its own, so the lamp can move only by following
    // the lift.
    lamp.transform().setLocalPosition({0, 1});
    f.engine().graph().activate(lamp);
    auto& body = *lift.getComponent<Rigidbody2D>();
    f.setFrameTime(0.02f);
    body.movePosition({3, 1});
    f.step();
    // One frame of 0.02 seconds carries out the whole move, and the position must match exactly.
    EXPECT_EQ(lift.transform().position(), Vec2(3, 1));
    EXPECT_EQ(lamp.transform().position(), Vec2(3, 2));
    // The lift is 0.5 high and centred at y = 1, so its top is at 1.25, and a ray from y = 5 meets
    // it after 3.75.
    EXPECT_NEAR(physics.raycast({3, 5}, {0, -1}, 10).distance, 3.75f, 1e-5f) << "the collider went along";
    body.setVelocity({5, 0});
    // Ten frames of 0.02 seconds at speed 5 cover 1 unit, from x = 3 to 4.
    f.step(10);
    EXPECT_NEAR(lift.transform().position().x, 4.0f, 1e-4f);
    body.setVelocity({});
    f.step(5);
    EXPECT_NEAR(lift.transform().position().x, 4.0f, 1e-4f) << "at rest it stays where the world left it";
}

TEST_F(Physics2DTest, ATileGridBecomesMergedCollidersWithOneWayPlatforms) {
    // Rows are read from the top and a cell is one unit wide. The object's position is the upper
    // left corner, so the platforms' top is at y = 4 and the ground row spans y = 2 down to 1.
    auto roots = f.load(R"({"objects": [{"name": "Level", "position": [0, 4], "components": [
        {"type": "TileGrid", "fields": {"rows": ["..====..", "........", "/######\\"]}}]}]})");
    GameObject& level = *roots[0];
    // One run of platforms, one run of blocks and two slopes.
    EXPECT_EQ(level.children().size(), 4u);
    // Ground top is at y = 4 - 2 = 2.
    EXPECT_NEAR(physics.raycast({3.5f, 10}, {0, -1}, 20).point.y, 4.0f, 1e-5);
    RaycastHit2D platform = physics.raycast({3.5f, 10}, {0, -1}, 20);
    EXPECT_TRUE(platform.oneWay);
    // Column 1 has no platform above it, so the ray falls past y = 4 to the blocks.
    EXPECT_NEAR(physics.raycast({1.5f, 10}, {0, -1}, 20).point.y, 2.0f, 1e-5);
    // x = 0.5 is the middle of the rising slope in column 0, half-way between 1 and 2. A 45 degree
    // surface has a normal with y = 0.7071.
    RaycastHit2D slope = physics.raycast({0.5f, 10}, {0, -1}, 20);
    EXPECT_NEAR(slope.point.y, 1.5f, 1e-4);
    EXPECT_NEAR(slope.normal.y, 0.7071f, 1e-3);
}

TEST_F(Physics2DTest, SettingsFileErrorsNameTheField) {
    std::string error;
    // The fixture's own folder: a fixed name under /tmp is shared with every other run of the
    // suite on the machine, which may rewrite or remove the file between the writes and reads.
    const std::filesystem::path dir = f.dataDir();
    {
        // The stream must be closed before loadSettings reads the file; as a temporary it is, at
        // the end of this statement.
        std::ofstream(dir / "physics.json") << R"({"gravity": [0, -9.81], "ignoreCollisions": [[8, 40]]})";
    }
    EXPECT_FALSE(physics.loadSettings(dir / "physics.json", error));
    EXPECT_NE(error.find("field 'ignoreCollisions'"), std::string::npos) << error;
    {
        std::ofstream(dir / "physics.json") << R"({"gravity": [0, -20], "ignoreCollisions": [[8, 9]]})";
    }
    EXPECT_TRUE(physics.loadSettings(dir / "physics.json", error)) << error;
    // The file lists the pair as 8, 9 and the query asks for 9, 8, so ignoring has to work in both
    // directions.
    EXPECT_FALSE(physics.layerCollides(9, 8));
    // The mask must agree with the pair query: the bit of layer 9 is cleared for layer 8.
    EXPECT_EQ(physics.layerCollisionMask(8) & (1u << 9), 0u);
    EXPECT_FLOAT_EQ(physics.gravity().y, -20.0f);
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

class LineLaserTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    // Initialised by a call that uses the scene, so the scene has to be declared above it. The
    // list of hits below doesn't exist yet at that moment, so makeLaser must not touch it.
    LineLaser& laser = makeLaser();
    std::vector<std::string> hits;

    LineLaser& makeLaser() {
        f.setFrameTime(0.02f);
        GameObject& o = f.object("Laser");
        return o.addComponent<LineLaser>();
    }
    // The collider keeps its default size. A beam from the origin ends at 4.5 for a target at 5,
    // so half its width is 0.5.
    GameObject& target(const std::string& name, Vec2 at) {
        GameObject& o = f.engine().graph().create(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider2D>();
        f.engine().graph().activate(o);
        return o;
    }
};

TEST_F(LineLaserTest, RaisesHitsOnlyWhileOnAndEveryIntervalOnTheSameCollider) {
    target("Player", {5, 0});
    laser.hitInterval = 0.1f;
    auto id = laser.addHitHandler([&](const RaycastHit2D& h) { hits.push_back(h.collider->gameObject().name); });
    // These frames also get the laser past its start, so after TurnOn a single frame is enough for
    // the first hit.
    f.step(5);
    EXPECT_TRUE(hits.empty());  // off by default
    laser.TurnOn();
    f.step(1);  // first step reaches the player: one event at once
    EXPECT_EQ(hits.size(), 1u);
    EXPECT_NEAR(laser.beamEnd().x, 4.5f, 1e-5);
    // Ten frames of 0.02 seconds with an interval of 0.1 give two more events, three in all.
    f.step(10);  // 0.2 s more on the same collider: two more
    EXPECT_EQ(hits.size(), 3u);
    laser.removeHitHandler(id);
    f.step(10);
    EXPECT_EQ(hits.size(), 3u);
}

TEST_F(LineLaserTest, AHandlerThatSwitchesTheLaserOffAndRemovesItselfIsSafe) {
    target("Player", {3, 0});
    // Declared before the handler because the handler captures it by reference; it is filled in by
    // the assignment below, before a hit can happen.
    LineLaser::HandlerId id = 0;
    id = laser.addHitHandler([&](const RaycastHit2D&) {
        hits.push_back("hit");
        // The handler removes itself while it is running, so the laser has to keep the callable
        // alive until the call returns.
        laser.removeHitHandler(id);
        laser.TurnOff();
    });
    // Comes after the handler that switches the laser off, and still gets the hit that is being
    // delivered; the 20 frames that follow bring no other.
    laser.addHitHandler([&](const RaycastHit2D&) { hits.push_back("second"); });
    laser.TurnOn();
    f.step(20);
    EXPECT_EQ(hits, (std::vector<std::string>{"hit", "second"}));
    EXPECT_FALSE(laser.isOn());
}

TEST_F(LineLaserTest, AHandlerAddedOrRemovedDuringAHitTakesEffectFromTheNextHit) {
    target("Player", {3, 0});
    // With an interval of 0 a hit is raised at each physics tick, so one more frame means one more
    // round of handlers.
    laser.hitInterval = 0;
    LineLaser::HandlerId later = 0;
    LineLaser::HandlerId gone = 0;
    laser.addHitHandler([&](const RaycastHit2D&) {
        hits.push_back("first");
        // The value 0 stands for "not added yet", so the handler is added at the first hit and not
        // again at later ones.
        if (later == 0) later = laser.addHitHandler([&](const RaycastHit2D&) { hits.push_back("added"); });
        // Runs at each hit, so from the second one on it passes an id that is already gone, which
        // must do no harm.
        laser.removeHitHandler(gone);
    });
    gone = laser.addHitHandler([&](const RaycastHit2D&) { hits.push_back("removed"); });
    laser.TurnOn();
    // Two frames bring one hit, because the laser starts in the first and gets its first physics
    // tick in the second.
    f.step(2);
    EXPECT_EQ(hits, (std::vector<std::string>{"first"})) << "the one removed before its turn is not called";
    f.step(1);
    EXPECT_EQ(hits, (std::vector<std::string>{"first", "first", "added"}));
}

// A listener made before a laser comes on hears of it: switched on, or woken while on, once each time.
TEST_F(LineLaserTest, ComingOnTellsTheWatch) {
    // Pointers are kept, not just a count, so the test can also check which laser was announced.
    // No frame is run in this test: the watch has to be told within the calls themselves.
    std::vector<LineLaser*> told;
    auto& watch = *f.engine().system<LineLaserWatch>();
    const auto id = watch.watch([&](LineLaser& l) { told.push_back(&l); });
    laser.TurnOn();
    laser.TurnOn();
    EXPECT_EQ(told.size(), 1u) << "on once, told once";
    laser.TurnOff();
    laser.TurnOn();
    EXPECT_EQ(told.size(), 2u);
    // The laser stays switched on while its object sleeps, so waking it counts as coming on again.
    laser.gameObject().setActive(false);
    laser.gameObject().setActive(true);
    EXPECT_EQ(told.size(), 3u) << "woken while on";
    laser.TurnOff();
    laser.gameObject().setActive(false);
    // The switch is remembered but not announced; the listener hears of it when the object becomes
    // active below.
    laser.TurnOn();
    EXPECT_EQ(told.size(), 3u) << "switched on while its object is inactive: not on yet";
    laser.gameObject().setActive(true);
    EXPECT_EQ(told.size(), 4u);
    EXPECT_EQ(told.back(), &laser);
    // After this the laser goes off and on once more, and the count has to stay at 4.
    watch.unwatch(id);
    laser.TurnOff();
    laser.TurnOn();
    EXPECT_EQ(told.size(), 4u);
}

TEST_F(LineLaserTest, TheBeamTurnsWithItsObject) {
    target("Left", {-4, 0});
    laser.hitInterval = 0;
    laser.addHitHandler([&](const RaycastHit2D& h) { hits.push_back(h.collider->gameObject().name); });
    // Half a turn points the beam, which otherwise runs along positive x, at the target at x = -4.
    laser.gameObject().transform().setLocalRotation(180, 0);
    laser.TurnOn();
    f.step(2);  // the laser starts in the first frame, so its first physics tick is in the second
    EXPECT_EQ(hits, (std::vector<std::string>{"Left"}));
}

}  // namespace
}  // namespace bm
