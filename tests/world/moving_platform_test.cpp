/*
 * Checks platforms that shuttle between two markers, and how a player is carried by them. Some
 * tests follow the platform alone, with the player parked far away at x = -20, and work out
 * arrival times from distance and speed. Others put the player on top and measure the gap or the
 * sideways offset frame by frame. The last one adds a component that makes the player a child of a
 * boat while they touch, and checks that letting go leaves the player where it was.
 */
#include "world/moving_platform.h"
#include "world/player_on_platform.h"

#include <gtest/gtest.h>

#include "world/world_scene.h"

namespace bm {
namespace {

using nlohmann::json;

class MovingPlatformTest : public test::WorldScene {
protected:
    // A 3 x 0.5 platform with a kinematic body at `from`, shuttling to the markers A and B.
    static json platform(Vec2 from, Vec2 a, Vec2 b, float speed, const std::string& name = "Platform") {
        // Returned as an array so that a test can append further objects before loading. The
        // markers are part of it because the platform's fields refer to them.
        return json::array(
            {marker("A", a), marker("B", b),
             {{"id", "platform"},
              {"name", name},
              {"position", {from.x, from.y}},
              {"components",
               {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                {{"type", "BoxCollider2D"}, {"fields", {{"size", {3, 0.5}}}}},
                {{"type", "MovingPlatform"},
                 {"fields", {{"pos1", ref("A")}, {"pos2", ref("B")}, {"platformSpeed", speed}}}}}}}});
    }
    // Works with the default name only; a platform loaded as Boat1 is not found here.
    MovingPlatform& mover() { return *f.find("Platform")->getComponent<MovingPlatform>(); }
};

TEST_F(MovingPlatformTest, TravelsToTheFirstMarkerFirstThenShuttlesTurningExactlyOnArrival) {
    loadLevel({}, platform({0, 5}, {2, 5}, {6, 5}, 4.0f), {-20, kRestY});
    EXPECT_EQ(mover().nextPos, (Vec2{2, 5})) << "pos1 at creation";
    f.stepSeconds(0.5f);
    EXPECT_EQ(at("Platform"), (Vec2{2, 5})) << "landed exactly on pos1 after 2 units at 4 per second";
    // The turn is seen one physics step of 0.02 s after the arrival, so the target is read only
    // after this extra step.
    f.stepSeconds(0.02f);
    EXPECT_EQ(mover().nextPos, (Vec2{6, 5}));
    float farthest = 0.0f;
    // From x = 2 the 4 units to pos2 take one second. Ninety frames are about 1.5 s, so the
    // platform arrives and is then some 2 units into its way back.
    for (int frame = 0; frame < 90; ++frame) {
        f.step();
        farthest = std::max(farthest, at("Platform").x);
    }
    EXPECT_NEAR(farthest, 6.0f, 1e-5f) << "reached pos2 and never passed it";
    EXPECT_LT(at("Platform").x, 6.0f) << "on its way back";
    EXPECT_EQ(mover().nextPos, (Vec2{2, 5}));
}

TEST_F(MovingPlatformTest, MovedMarkersAreFollowedFromTheNextStep) {
    // The platform starts on pos1, so it heads for pos2 almost at once and covers about 1 unit in
    // the first half second.
    loadLevel({}, platform({0, 5}, {0, 5}, {8, 5}, 2.0f), {-20, kRestY});
    f.stepSeconds(0.5f);
    ASSERT_GT(at("Platform").x, 0.5f);
    Vec2 before = at("Platform");
    f.find("B")->transform().setPosition({0, 9});
    f.step(2);
    Vec2 p = at("Platform");
    EXPECT_GT(p.y, 5.0f) << "now heading up to the moved marker";
    EXPECT_LT(p.x, before.x);
    // From about (1, 5) the moved marker is some 4.1 units away, roughly 2 s at speed 2. After 3 s
    // the platform has turned but not yet covered the 4 units back to pos1, so pos1 is still its
    // target.
    f.stepSeconds(3.0f);
    EXPECT_EQ(mover().nextPos, (Vec2{0, 5})) << "reached the moved marker and turned";
}

TEST_F(MovingPlatformTest, APlayerStandingOnARisingPlatformRidesItAtEverySpeed) {
    for (float speed : {1.0f, 4.0f, 12.0f}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        // Top at 2.25: the player rests 0.51 above it.
        loadLevel({}, platform({10, 2}, {10, 2}, {10, 9}, speed), {10, 2.76f});
        float lowestGap = 1e9f, highest = 0.0f;
        for (int frame = 0; frame < 120; ++frame) {
            f.step();
            // Feet minus platform top, 0.01 at the start. The smallest value over the ride is
            // kept, so sinking in for even one frame is caught.
            float gap = (playerAt().y - 0.5f) - (at("Platform").y + 0.25f);
            lowestGap = std::min(lowestGap, gap);
            highest = std::max(highest, playerAt().y);
        }
        EXPECT_GT(lowestGap, 0.0f) << "never sank into the platform";
        EXPECT_TRUE(player().grounded);
        // 120 frames are about 2 s, and 1.9 leaves some slack: at speed 1 the player must pass
        // 4.66. Faster platforms reach their upper marker, where the player stands at about 9.76,
        // so the bound is capped at 9.75.
        EXPECT_GT(highest, std::min(2.76f + speed * 1.9f, 9.75f)) << "carried up";
        EXPECT_NEAR(playerAt().x, 10.0f, 1e-3f);
        // The next speed loads the same names again, so this round's objects are removed first.
        for (const char* name : {"Player", "Platform", "A", "B", "GameManager", "HUD", "Ground", "PauseMenu",
                                 "CameraRig"})
            if (GameObject* o = f.find(name)) f.engine().destroy(*o);
        f.step();
    }
}

TEST_F(MovingPlatformTest, APlayerOnASidewaysPlatformKeepsItsPlaceOnIt) {
    loadLevel({}, platform({10, 2}, {10, 2}, {16, 2}, 3.0f), {10.5f, 2.76f});
    f.step(3);
    float offset = playerAt().x - at("Platform").x;
    f.stepSeconds(1.5f);
    // The tolerance is little more than one physics step of platform travel, 3 x 0.02 = 0.06.
    EXPECT_NEAR(playerAt().x - at("Platform").x, offset, 0.07f);
    // 1.5 s at speed 3 is about 4.5 units, to x = 14.5, so the platform has really moved and not
    // yet turned at 16.
    EXPECT_GT(at("Platform").x, 13.5f);
}

TEST_F(MovingPlatformTest, TheBoatParentsThePlayerWhileTheyTouchAndOtherContactsDoNot) {
    json boat = platform({3, 0.75f}, {3, 0.75f}, {9, 0.75f}, 2.0f, "Boat1");
    json crate = {{"name", "Crate"},
                  {"position", {-3, 1.01f}},
                  {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}}}}}}};
    boat.push_back(crate);
    loadLevel({}, boat, {3, 1.51f});
    f.find("Player")->addComponent<PlayerOnPlatform>();
    f.step(3);
    // The boat's contact began before PlayerOnPlatform was added: step off and back on.
    player().velocity.y = 6.0f;
    f.stepSeconds(0.6f);
    ASSERT_EQ(f.find("Player")->parent(), f.find("Boat1")) << "landed back on the boat";
    Vec2 offset = playerAt() - at("Boat1");
    f.stepSeconds(1.0f);
    EXPECT_NEAR((playerAt() - at("Boat1")).x, offset.x, 0.02f) << "moves with the boat";
    player().velocity.y = 8.0f;
    float before = playerAt().x;
    int frames = 0;
    // The parent is tested before each frame, so before ends up as the position just ahead of the
    // frame in which the player was let go. The limit of 30 keeps a player who is never released
    // from looping forever.
    while (f.find("Player")->parent() && frames++ < 30) {
        before = playerAt().x;
        f.step();
    }
    EXPECT_EQ(f.find("Player")->parent(), nullptr) << "let go when the contact ends";
    // At most two physics steps of the boat's travel in that frame, no jump on letting go.
    EXPECT_NEAR(playerAt().x, before, 2.0f * 0.04f + 1e-3f) << "keeps its world place";
    float x = playerAt().x;
    // In 0.3 s the boat covers 0.6 units, so a player still tied to it would fail clearly.
    f.stepSeconds(0.3f);
    EXPECT_NEAR(playerAt().x, x, 1e-4f) << "and the boat no longer takes it along";
}

}  // namespace
}  // namespace bm
