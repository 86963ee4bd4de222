/*
 * Checks a door that, on the talk key, moves a player standing in its area to an exit and sets off
 * a screen fader. Each test loads a small level through the shared fixture, then places the
 * player, steps frames and taps keys. The steps between placing and tapping matter: the door
 * notices the player while the game runs, not when the position is set.
 */
#include "world/door_script.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/engine/frame_loop.h"
#include "world/world_scene.h"

namespace bm {
namespace {

using nlohmann::json;

class DoorScriptTest : public test::WorldScene {
protected:
    void SetUp() override {
        json door = thing("Door", {5, 1.5f}, {1, 2},
                          {{{"type", "DoorScript"},
                            {"fields", {{"posToGo", ref("Exit")}, {"playerGO", ref("player")}, {"uiImage", ref("Prompt")}}}}});
        json fader = thing("Fader", {0, 0}, {0.1f, 0.1f});
        fader["tag"] = "Fader";
        fader["components"].erase(0);  // no collider
        loadLevel({}, json::array({marker("Exit", {40, 1.01f}), {{"id", "Prompt"}, {"name", "Prompt"}, {"active", false}},
                                   door, fader}),
                  {0, kRestY});
    }
    DoorScript& door() { return *f.find("Door")->getComponent<DoorScript>(); }
    // The prompt is loaded inactive and f.find passes over inactive objects, so a non-null result
    // means it is shown.
    bool promptShown() { return f.find("Prompt") != nullptr; }
};

TEST_F(DoorScriptTest, TheTalkKeyOutsideTheDoorDoesNothing) {
    tap("E");
    EXPECT_NEAR(playerAt().x, 0.0f, 1e-4f);
    EXPECT_FALSE(animatorOf("Fader").GetTrigger("Fader"));
    EXPECT_FALSE(promptShown());
}

TEST_F(DoorScriptTest, InsideTheDoorTheTalkKeyMovesThePlayerOnceAndPlaysTheFader) {
    player().transform().setPosition({5, kRestY});
    f.step(2);
    EXPECT_TRUE(door().PlayerDetected);
    EXPECT_TRUE(promptShown());
    tap("E");
    EXPECT_NEAR(playerAt().x, 40.0f, 1e-3f);
    EXPECT_TRUE(animatorOf("Fader").GetTrigger("Fader"));
    EXPECT_FALSE(door().PlayerDetected);
    f.step(2);
    EXPECT_FALSE(promptShown()) << "left the area by the move";
    animatorOf("Fader").ResetTrigger("Fader");
    // With the exit now at 60, an accepted second press would show as x = 60. Left at 40, the same
    // move would change nothing and go unnoticed.
    f.find("Exit")->transform().setPosition({60, 1.01f});
    tap("E");
    EXPECT_NEAR(playerAt().x, 40.0f, 1e-3f) << "a second press needs a new entry";
    EXPECT_FALSE(animatorOf("Fader").GetTrigger("Fader"));
}

TEST_F(DoorScriptTest, OnA144HzDisplayThePlayerIsShownAtTheExitAtOnceNeverSweptAcross) {
    player().transform().setPosition({5, kRestY});
    f.step(2);
    ASSERT_TRUE(door().PlayerDetected);
    FrameLoop loop(f.engine());
    std::vector<float> shownX;
    // Drawn frames of 1/144 s; the talk key goes down before the tenth game frame from here.
    const uint64_t press = f.engine().clock().frameCount() + 10;
    // Sixty drawn frames last about 0.42 s, which has to contain the press and some frames after
    // it.
    for (int k = 0; k < 60; ++k) {
        // The key is down for the single game frame numbered press and up again in the next.
        loop.advance(1.0 / 144.0, [&](uint64_t n) { f.input().setKey(Input::Layer::Device, "E", n == press); },
                     [](uint64_t) {});
        shownX.push_back(f.engine().shownPosition(player().gameObject()).x);
    }
    ASSERT_NEAR(playerAt().x, 40.0f, 1e-3f) << "the door took the player";
    // A position blended across the jump would lie between the two places, for example at 22.5,
    // which is more than 0.5 from both 5 and 40.
    for (size_t k = 0; k < shownX.size(); ++k)
        EXPECT_TRUE(std::fabs(shownX[k] - 5.0f) < 0.5f || std::fabs(shownX[k] - 40.0f) < 0.5f)
            << "drawn frame " << k << " shows the player at x = " << shownX[k];
}

}  // namespace
}  // namespace bm
