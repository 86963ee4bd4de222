/*
 * Tests two separate behaviours of the trampoline in a loaded level: showing itself near a player
 * who holds its item, and launching a falling player. The visibility tests place the player on the
 * ground at a chosen x, step once and read the "appear" flag. The launch tests go through hover(),
 * then read the player's velocity and, in the threshold test, the "bounce" trigger. load() must
 * come first, since the helpers look objects up in the loaded level.
 */
#include "world/trampoline.h"

#include <gtest/gtest.h>

#include "core/bodies/physics_2d.h"
#include "world/world_scene.h"

namespace bm {
namespace {

using nlohmann::json;

class TrampolineTest : public test::WorldScene {
protected:
    // The trampoline at x = 10; its trigger area spans y 0.5 .. 3.5 above the ground.
    void load(const json& playerOverrides = json::object()) {
        loadLevel(playerOverrides,
                  json::array({thing("Trampoline", {10, 2}, {2, 3},
                                     {{{"type", "Trampoline"}, {"fields", {{"requiredItem", "springs"}}}}})}),
                  {0, kRestY});
    }
    Trampoline& trampoline() { return *f.find("Trampoline")->getComponent<Trampoline>(); }
    bool shown() { return animatorOf("Trampoline").GetBool("appear"); }
    // Puts the player in the air inside the area, moving at `vy` without gravity, for a few steps.
    void hover(float vy) {
        // Without gravity vy stays exact over the steps; otherwise a -0.4 fall could speed up past
        // the -0.5 threshold.
        f.engine().system<Physics2D>()->setGravity({0, 0});
        player().transform().setPosition({10, 2.5f});
        player().velocity.y = vy;
        f.step(4);
    }
};

TEST_F(TrampolineTest, ShowsOnlyWithinItsRangeStrictlyAndWithTheItemHeld) {
    load({{"cheatItems", {"springs"}}});
    struct Case {
        float distance;
        bool shows;
    } cases[] = {{0.9f, true}, {1.0f, false}, {-0.9f, true}, {-1.0f, false}, {0.0f, true}, {3.0f, false}};
    // Rows alternate shown and hidden, so each step must flip the flag. 10 + 1.0 is exact in
    // float, which makes the strict limit testable.
    for (const Case& c : cases) {
        player().transform().setPosition({10 + c.distance, kRestY});
        f.step();
        EXPECT_EQ(shown(), c.shows) << "at " << c.distance;
        EXPECT_NEAR(trampoline().playerDifferenceX, std::fabs(c.distance), 1e-4f);
    }
}

TEST_F(TrampolineTest, WithoutTheItemItStaysHiddenEvenRightBesideThePlayer) {
    load();
    player().transform().setPosition({10.2f, kRestY});
    f.step();
    EXPECT_FALSE(shown());
}

TEST_F(TrampolineTest, LaunchesOnlyAFallFasterThanHalfAUnitPerSecond) {
    load();
    struct Case {
        float vy;
        bool launched;
    } cases[] = {{-0.6f, true}, {-12.0f, true}, {-0.5f, false}, {-0.4f, false}, {0.0f, false}, {3.0f, false}};
    for (const Case& c : cases) {
        // The controller has no transitions to consume the trigger, so an earlier launch would
        // leak into the next case.
        animatorOf("Trampoline").ResetTrigger("bounce");
        hover(c.vy);
        EXPECT_EQ(animatorOf("Trampoline").GetTrigger("bounce"), c.launched) << "falling at " << c.vy;
        if (c.launched) EXPECT_FLOAT_EQ(player().velocity.y, 1.4f * kJumpPower) << "23.8 with the defaults";
        else EXPECT_FLOAT_EQ(player().velocity.y, c.vy);
    }
    // Counts across the whole loop: only the -0.6 and -12 rows launch.
    EXPECT_EQ(playCount("jumpSound"), 2) << "each launch is a jump with its sounds";
}

TEST_F(TrampolineTest, AFrozenPlayerIsNeverLaunchedAndTheItemIsNotNeededToBounce) {
    load();
    player().Freeze(true);
    hover(-5.0f);
    EXPECT_FLOAT_EQ(player().velocity.y, -5.0f);
    // No second hover(): the -5 fall kept through the freeze triggers this launch.
    player().Freeze(false);
    f.step(4);
    EXPECT_FLOAT_EQ(player().velocity.y, 1.4f * kJumpPower) << "hidden (no item) but it bounces all the same";
}

}  // namespace
}  // namespace bm
