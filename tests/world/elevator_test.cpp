/*
 * Checks a lift that is called by the talk key near its switch, travels between a lower and an
 * upper marker, and colours its lamp by whether it moves. The tests load one lift with a chosen
 * start height and player position, then compare its place, lamp, flag and sound count after timed
 * steps. At speed 5 the full 5 units take one second, and the waiting times are chosen around
 * that.
 */
#include "world/elevator.h"

#include <gtest/gtest.h>

#include "core/render/sprite_renderer.h"
#include "world/world_scene.h"

namespace bm {
namespace {

using nlohmann::json;

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

class ElevatorTest : public test::WorldScene {
protected:
    // A lift between y = 1 and y = 6 at x = 20, its switch at x = 10 on the ground.
    void load(Vec2 liftAt, Vec2 playerAt) {
        json lift = thing("Lift", liftAt, {2, 0.5f},
                          {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                           {{"type", "SpriteRenderer"}},
                           {{"type", "Elevator"},
                            {"fields",
                             {{"player", ref("player")},
                              {"elevatorswitch", ref("Switch")},
                              {"upperpos", ref("Up")},
                              {"downpos", ref("Down")},
                              {"elevator", ref("Lift")},
                              {"speed", 5.0},
                              {"ElevatorSound", ref("Lift")},
                              {"elevAnim", ref("Lift")},
                              {"uiImage", ref("Prompt")}}}}},
                          true, "lift");
        // The area that shows the prompt: above the lift and a little wider.
        lift["children"] = {{{"name", "LiftArea"},
                             {"components",
                              {{{"type", "BoxCollider2D"},
                                {"fields", {{"size", {3, 3}}, {"offset", {0, 1.5}}, {"isTrigger", true}}}}}}}};
        loadLevel({}, json::array({marker("Switch", {10, 1}), marker("Up", {20, 6}), marker("Down", {20, 1}),
                                   {{"id", "Prompt"}, {"name", "Prompt"}, {"active", false}}, lift}),
                  playerAt);
    }
    // Needs a loaded level, because the result of the search is dereferenced at once.
    Elevator& lift() { return *f.find("Lift")->getComponent<Elevator>(); }
    Color lamp() { return f.find("Lift")->getComponent<SpriteRenderer>()->color; }
    int calls() { return playCount("lift"); }
};

TEST_F(ElevatorTest, ACallNeedsThePlayerNearerThanTwoUnitsToTheSwitch) {
    // The limit itself is excluded: at 2.0 across and 0.01 up the distance is about 2.00003, so no
    // answer comes.
    struct Case {
        float playerX;
        bool answered;
    } cases[] = {{10.0f + 1.9f, true}, {10.0f - 1.9f, true}, {10.0f + 2.0f, false}, {10.0f - 2.05f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("player at x " + std::to_string(c.playerX));
        load({20, 1}, {c.playerX, kRestY});
        // The player's centre stands 0.01 above y = 1, the switch's height: the distance is x alone.
        int before = calls();
        // The count is compared with the one taken before the tap, so sounds from earlier cases do
        // not matter.
        tap("E");
        EXPECT_EQ(calls() - before, c.answered ? 1 : 0);
        EXPECT_EQ(lift().iselevatordown, c.answered);
        // The next case loads objects of the same names, so the old ones are destroyed first and a
        // frame is stepped before loading again.
        for (const char* name : {"Player", "Lift", "Switch", "Up", "Down", "Prompt", "GameManager", "HUD",
                                 "Ground", "PauseMenu", "CameraRig"})
            if (GameObject* o = f.find(name)) f.engine().destroy(*o);
        f.step();
    }
}

TEST_F(ElevatorTest, CalledAtTheBottomItRisesRedAndRestsGreenAndASecondCallOnTheWayDoesNotTurnIt) {
    load({20, 1}, {10, kRestY});
    EXPECT_EQ(lamp(), kGreen) << "at rest at the bottom";
    tap("E");
    // The flag reads true once the lift has been sent up from the bottom and false once it has
    // been sent down.
    EXPECT_TRUE(lift().iselevatordown);
    EXPECT_TRUE(animatorOf("Lift").GetTrigger("spin"));
    // 0.3 s is about 1.5 units of travel, so the lift is well between the markers when the second
    // call comes.
    f.stepSeconds(0.3f);
    EXPECT_EQ(lamp(), kRed) << "on the way";
    tap("E");
    EXPECT_EQ(calls(), 2) << "the call on the way still sounds";
    EXPECT_TRUE(lift().iselevatordown) << "and does not turn it";
    // Together with the 0.3 s this exceeds the one second climb, and the exact comparison holds
    // because the lift stops on the marker itself.
    f.stepSeconds(1.0f);
    EXPECT_EQ(at("Lift"), (Vec2{20, 6}));
    EXPECT_EQ(lamp(), kGreen);
    tap("E");
    EXPECT_FALSE(lift().iselevatordown) << "called at the top: down again";
    f.stepSeconds(1.2f);
    EXPECT_EQ(at("Lift"), (Vec2{20, 1}));
}

TEST_F(ElevatorTest, ALiftPlacedAboveTheBottomFirstGoesDownAndThePromptFollowsThePlayer) {
    // No call is made here: the lift starts 3 units above the lower marker and needs about 0.6 s
    // to get down.
    load({20, 4}, {16, kRestY});
    f.stepSeconds(0.2f);
    EXPECT_LT(at("Lift").y, 4.0f);
    f.stepSeconds(1.0f);
    EXPECT_EQ(at("Lift"), (Vec2{20, 1}));
    GameObject* prompt = f.engine().graph().findByName("Prompt");
    EXPECT_EQ(prompt, nullptr) << "hidden while the player is away";
    // Holds the axis to the right. The prompt area begins at x 18.5, at most 2.5 units from the
    // player's start.
    f.script("1 axis Horizontal 1");
    f.stepSeconds(0.5f);
    ASSERT_NE(f.find("Prompt"), nullptr) << "shown once the player walks onto the lift";
}

TEST_F(ElevatorTest, APlayerRidingTheLiftUpNeverSinksIntoIt) {
    load({20, 1}, {20, 1.76f});
    // Puts the switch within reach of a player who already stands on the lift, 0.76 above it.
    f.find("Switch")->transform().setPosition({20, 1});
    tap("E");
    float lowest = 1e9f;
    for (int frame = 0; frame < 90; ++frame) {
        f.step();
        // Compares the player's feet with the lift's top. At the start that is 1.26 - 1.25 = 0.01,
        // and a negative value would mean the player had sunk in.
        lowest = std::min(lowest, (playerAt().y - 0.5f) - (at("Lift").y + 0.25f));
    }
    EXPECT_EQ(at("Lift"), (Vec2{20, 6}));
    EXPECT_GT(lowest, 0.0f);
    // The lift's top is then at 6.25, plus half the player's height and the 0.01 gap: 6.76.
    EXPECT_NEAR(playerAt().y, 6.76f, 0.02f);
}

}  // namespace
}  // namespace bm
