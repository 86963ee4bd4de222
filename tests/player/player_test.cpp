/*
 * Checks how the Player component turns horizontal device input into movement and the isRunning
 * flag. It borrows the engine and `addController` from the scene fixture but loads a small scene
 * of its own, with one walker in the air and no gravity. Tests script the input, step frames and
 * read back position and animator. The virtual `bodyType` lets the same checks run on dynamic and
 * kinematic bodies.
 */
#include "player/player.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "player_scene.h"

namespace bm {
namespace {

using test::json;

class PlayerTest : public test::PlayerScene {
protected:
    // The body the scene gives the mover: the physics world moves both kinds to the target.
    virtual std::string bodyType() const { return "Dynamic"; }
    // Calling the virtual `bodyType` works here because googletest runs SetUp on the finished
    // object; in the constructor the override would not be reached. `loadLevel` is not called, so
    // accessors such as `player()` have nothing to find.
    void SetUp() override {
        addController("runner",
                      R"({"parameters": [{"name": "isRunning", "type": "bool"}], "states": [{"name": "s"}]})");
        // Frames of 0.02 s make 50 frames one second, so the distance covered in 50 frames equals
        // the speed.
        f.setFrameTime(0.02f);
        json walker = {{"name", "Walker"},
                       {"position", {0, 5}},
                       {"components",
                        {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", bodyType()}, {"gravityScale", 0}}}},
                         {{"type", "BoxCollider2D"}},
                         {{"type", "Animator"}, {"fields", {{"controller", "runner"}}}},
                         {{"type", "Player"}, {"fields", {{"speed", 4}}}}}}};
        f.load(json{{"objects", {walker}}}.dump());
        f.step();
    }
    float x() { return f.find("Walker")->transform().position().x; }
    bool running() { return f.find("Walker")->getComponent<Animator>()->GetBool("isRunning"); }
};

// speedX is the expected velocity in units per second. With speed 4 only the sign of the input
// counts: 0.5 gives 4 and -0.2 gives -4.
struct InputCase {
    float horizontal;
    float vertical;
    float speedX;
};
class PlayerInputTest : public PlayerTest,
                        public ::testing::WithParamInterface<std::tuple<InputCase, const char*>> {
protected:
    std::string bodyType() const override { return std::get<1>(GetParam()); }
};

TEST_P(PlayerInputTest, AnyHorizontalInputMovesAtFullSpeedAndVerticalInputIsIgnored) {
    const InputCase& c = std::get<0>(GetParam());
    f.script("1 axis Horizontal " + std::to_string(c.horizontal) + "\n1 axis Vertical " + std::to_string(c.vertical));
    f.step();
    // Measured after the first frame, because a frame's physics step still uses the velocity of
    // the frame before. From here each of the 50 frames moves 4 * 0.02 = 0.08, which adds up to 4.
    float start = x();
    f.step(50);
    EXPECT_NEAR(x() - start, c.speedX, 1e-3f);
    EXPECT_NEAR(f.find("Walker")->transform().position().y, 5.0f, 1e-4f);
    EXPECT_EQ(running(), c.speedX != 0.0f);
}

// Four inputs times two body types give eight runs.
INSTANTIATE_TEST_SUITE_P(Inputs, PlayerInputTest,
                         ::testing::Combine(::testing::Values(InputCase{0.5f, 0.0f, 4.0f},
                                                              InputCase{-0.2f, 0.0f, -4.0f},
                                                              InputCase{1.0f, 1.0f, 4.0f},
                                                              InputCase{0.0f, -1.0f, 0.0f}),
                                            ::testing::Values("Dynamic", "Kinematic")));

TEST_F(PlayerTest, TheOnScreenControlsDoNotMoveIt) {
    // Only the device input drives this body, not the virtual input that merges the touch controls.
    f.input().setAxis(Input::Layer::OnScreen, "Horizontal", 1.0f);
    f.step(10);
    EXPECT_EQ(x(), 0.0f);
    EXPECT_FALSE(running());
}

class PlayerStopTest : public PlayerTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::string bodyType() const override { return GetParam(); }
};

TEST_P(PlayerStopTest, ReleasingTheInputStopsAtOnce) {
    // Script frames count from this call: the axis is held for frames 1 to 20 and released in
    // frame 21, the single step after the ASSERT.
    f.script("1 axis Horizontal 1\n21 axis Horizontal 0");
    f.step(20);
    ASSERT_TRUE(running());
    f.step();  // this frame's physics step still uses the last frame's velocity
    EXPECT_FALSE(running());
    float stopped = x();
    f.step(10);
    EXPECT_NEAR(x(), stopped, 1e-4f);
    EXPECT_FALSE(running());
    EXPECT_EQ(f.find("Walker")->getComponent<Player>()->moveVelocity, Vec2{});
}

INSTANTIATE_TEST_SUITE_P(Bodies, PlayerStopTest, ::testing::Values("Dynamic", "Kinematic"));

// The second load adds the wall and keeps the walker. The wall's left face is at 2 - 0.5 = 1.5, so
// a walker with a half width of 0.5 must stop just short of x = 1. Without the wall, 100 frames
// would carry it to almost 8.
TEST_F(PlayerTest, TheMoveCollidesWithOtherBodies) {
    f.load(R"({"objects": [{"name": "Wall", "position": [2, 5], "components": [
        {"type": "BoxCollider2D", "fields": {"size": [1, 4]}}]}]})");
    f.script("1 axis Horizontal 1");
    f.step(100);
    EXPECT_LT(x(), 1.0f);
    EXPECT_GT(x(), 0.9f);
}

}  // namespace
}  // namespace bm
