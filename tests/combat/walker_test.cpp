/*
 * Places a single walking monster on hand-built ground and checks how walls, ledges, the player
 * and recovery decide its direction and speed. The loading helper also runs one frame, which takes
 * the walker past its recovery. After that a test sets the state it wants and calls
 * ComputeVelocity for a single decision, or steps the scene when movement over time matters.
 * Values set before loading would already have gone through one round of decisions.
 */
#include <gtest/gtest.h>

#include "combat_scene.h"

namespace bm {
namespace {

using test::json;

// Walkers stand on their own pieces of ground far right of the player (x = 30);
// their recovery windows close in their second frame, so the AI decides from then on.
class WalkerTest : public test::CombatScene {
protected:
    void loadWalker(const json& fields, const json& pieces, Vec2 at = {30, 1.01f}) {
        json w = monster("W", at, "Walker", fields);
        // Relies on the order in which monster() lists its components: the fifth has to be the one
        // with the recovery time. If that order changes, this index must change with it.
        w["components"][4]["fields"] = {{"recoveryTime", 0}};
        json extra = pieces;
        extra.push_back(w);
        // The level's own ground is 20 units wide around the origin and ends at x = 10, so a
        // walker at x = 30 stands solely on the pieces the test gives it.
        loadLevel(json::object(), extra, {0, kRestY}, box("Ground", {0, 0}, {20, 1}));
        f.step();
        // A failed ASSERT leaves just this helper and not the test that called it, so later
        // failures in the same test may merely follow from this one.
        ASSERT_FALSE(recoveryOf("W").recovering);
    }
    // The tiny top speed keeps the bug practically in place, so the rays start from known points.
    // The mask holds layers 0 and 14. Entries in `more` replace defaults of the same name.
    static json bugFields(const json& more = json::object()) {
        json fields = {{"maxSpeed", 0.01}, {"rayCastOffset", {0.6, 0}}, {"layerMask", 1 | (1 << 14)}};
        for (auto& [k, v] : more.items()) fields[k] = v;
        return fields;
    }
};

// Each case sets the walls and ground around the bug and its direction, runs one AI step and
// checks the direction it ends with: the four rays run in order, a later one undoing a turn.
struct RayCase {
    const char* what;
    bool wallRight, wallLeft, groundRight, groundLeft, groundRightIsLayer14;
    float directionBefore;
    float directionAfter;
};
class WalkerRayTest : public WalkerTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(WalkerRayTest, WallAndLedgeRaysTurnTheBugInOrder) {
    const RayCase& c = GetParam();
    json pieces = json::array();
    // The two halves meet under the bug at x = 30, and the ray offset of 0.6 puts one ledge ray
    // over each half, at 29.4 and 30.6.
    if (c.groundLeft) pieces.push_back(solid("GroundL", {29.5f, 0}, {1, 1}));
    if (c.groundRight) pieces.push_back(solid("GroundR", {30.5f, 0}, {1, 1}, c.groundRightIsLayer14 ? 14 : 0));
    // A strip from 29.8 to 30.2 still carries the bug, but lies between the two ledge rays, so
    // both find no ground.
    if (!c.groundLeft && !c.groundRight) pieces.push_back(solid("GroundMid", {30, 0}, {0.4f, 1}));
    if (c.wallRight) pieces.push_back(solid("WallR", {31.2f, 1.5f}, {0.2f, 2}));
    if (c.wallLeft) pieces.push_back(solid("WallL", {28.8f, 1.5f}, {0.2f, 2}));
    loadWalker(bugFields(), pieces);
    // Set after loading, because the frame run there has already let the walker choose a
    // direction.
    walker("W").direction = c.directionBefore;
    walker("W").ComputeVelocity();
    EXPECT_EQ(walker("W").direction, c.directionAfter) << c.what;
    EXPECT_EQ(static_cast<bool>(walker("W").rightWall), c.wallRight) << "the walker's own collider is not a wall";
}

// The order is right wall, left wall, right ledge, left ledge, and the last one to find something
// wins. With a wall ahead and no ground behind, the right wall sets -1 and the missing ground on
// the left sets 1 again. A bug over a narrow strip goes from 1 to -1 and back to 1 in the same
// way.
INSTANTIATE_TEST_SUITE_P(
    Rays, WalkerRayTest,
    ::testing::Values(RayCase{"open ground", false, false, true, true, false, 1, 1},
                      RayCase{"wall ahead", true, false, true, true, false, 1, -1},
                      RayCase{"walls both sides: the left one wins", true, true, true, true, false, 1, 1},
                      RayCase{"wall ahead, no ground behind: the ledge undoes the turn", true, false, true, false,
                              false, 1, 1},
                      RayCase{"ledge ahead", false, false, false, true, false, 1, -1},
                      RayCase{"layer 14 ahead counts as no ground", false, false, true, true, true, 1, -1},
                      RayCase{"ledge behind while walking left", false, false, true, false, false, -1, 1},
                      RayCase{"no ground either side: right turns, left turns back", false, false, false, false,
                              false, 1, 1}));

struct AttentionCase {
    float zombieX;
    bool notices;
};
class ZombieAttentionTest : public WalkerTest, public ::testing::WithParamInterface<AttentionCase> {};

TEST_P(ZombieAttentionTest, TheRangeIsStrict) {
    // The player stands at x = 0 on the same height, so the walker's x is its distance. At exactly
    // 3 it does not notice, at 2.5 it does, and while it does not follow, the multiplier of 0
    // holds it still.
    json fields = bugFields({{"enemyType", "Zombie"}, {"attentionRange", 3.0}, {"sitStillWhenNotFollowing", true}});
    loadWalker(fields, json::array({solid("Perch", {3, 0}, {2, 1})}), {GetParam().zombieX, kRestY});
    walker("W").ComputeVelocity();
    EXPECT_EQ(walker("W").followPlayer, GetParam().notices) << "at x " << GetParam().zombieX;
    EXPECT_EQ(walker("W").sitStillMultiplier, GetParam().notices ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Ranges, ZombieAttentionTest,
                         ::testing::Values(AttentionCase{3.0f, false}, AttentionCase{2.5f, true},
                                           AttentionCase{3.5f, false}));

TEST_F(WalkerTest, AZombieStartsStillAndOnceNoticingNeverStopsFollowing) {
    json fields = bugFields({{"enemyType", "Zombie"}, {"attentionRange", 40.0}, {"neverStopFollowing", true}});
    loadWalker(fields, json::array({solid("Perch", {30, 0}, {2, 1})}));
    EXPECT_TRUE(walker("W").followPlayer);
    // The player is 30 away and so within the range of 40. Once noticed, the range is replaced by
    // one so large that the player cannot leave it.
    EXPECT_EQ(walker("W").attentionRange, 1e10f);
    EXPECT_EQ(walker("W").direction, -1.0f) << "towards the player";
    EXPECT_EQ(walker("W").rayCastSize.y, 200.0f) << "a follower walks off ledges";
}

TEST_F(WalkerTest, AZombieOutOfRangeStaysStill) {
    json fields = bugFields({{"enemyType", "Zombie"}, {"attentionRange", 3.0}, {"maxSpeed", 7}});
    loadWalker(fields, json::array({solid("Perch", {30, 0}, {2, 1})}));
    // At a speed of 7 the walker could cover 3.5 units in this time, so an unchanged position is
    // no rounding effect.
    f.stepSeconds(0.5f);
    EXPECT_EQ(walker("W").direction, 0.0f);
    EXPECT_NEAR(f.find("W")->transform().position().x, 30.0f, 1e-4f);
}

TEST_F(WalkerTest, AFollowerLevelWithThePlayerWalksRight) {
    loadWalker(bugFields({{"followPlayer", true}}), json::array({solid("Perch", {0, 4}, {2, 1})}), {0, 5.01f});
    // Starts it the other way, so that the result must come from the decision: with no horizontal
    // distance to the player, the walker picks right.
    walker("W").direction = -1.0f;
    walker("W").ComputeVelocity();
    EXPECT_EQ(walker("W").direction, 1.0f);
}

TEST_F(WalkerTest, AFollowerJumpsAtAWallOnlyWhenHeadingIntoItAndGrounded) {
    json pieces = json::array({solid("Perch", {30, 0}, {4, 1}), solid("WallR", {31.2f, 1.5f}, {0.2f, 2})});
    loadWalker(bugFields({{"followPlayer", true}}), pieces);
    f.stepSeconds(0.2f);
    EXPECT_EQ(playCount("monsterJump"), 0) << "the player is to the left, the wall to the right";

    // The walker is put back beside the wall and the player moved to its far side. No frame is
    // stepped in between, so the grounded state still comes from the steps above.
    f.find("W")->transform().setPosition({30, 1.01f});
    f.find("Player")->transform().setPosition({40, kRestY});
    ASSERT_TRUE(walker("W").grounded);
    walker("W").ComputeVelocity();
    EXPECT_EQ(walker("W").velocity.y, 7.0f);
    EXPECT_EQ(playCount("monsterJump"), 1);
    EXPECT_EQ(playCount("monsterStep"), 1);
    // Calls Jump directly with the walker in the air, which must leave the vertical speed as it
    // is.
    walker("W").grounded = false;
    walker("W").velocity.y = 0.0f;
    walker("W").Jump();
    EXPECT_EQ(walker("W").velocity.y, 0.0f) << "no jump from the air";
}

TEST_F(WalkerTest, AFrozenPlayerStopsTheWalkerAtOnceAndKeepsItsState) {
    loadWalker(bugFields({{"maxSpeed", 2}}), json::array({solid("Perch", {30, 0}, {10, 1})}));
    // A knock-back is left pending, to show that freezing holds it at 1.5 instead of letting it
    // fade.
    walker("W").launch = 1.5f;
    player().Freeze(true);
    f.step();
    EXPECT_EQ(walker("W").targetVelocity.x, 0.0f);
    EXPECT_EQ(walker("W").launch, 1.5f);
    // Taken after the first frozen frame and compared after 0.3 s more, so any easing that went on
    // would show.
    const float smooth = walker("W").directionSmooth;
    f.stepSeconds(0.3f);
    EXPECT_EQ(walker("W").directionSmooth, smooth);
    EXPECT_TRUE(animatorOf("W").GetBool("grounded")) << "parameters still follow the body";
}

TEST_F(WalkerTest, AHurtWalkerSlidesWithItsKnockBackAndDecidesNothing) {
    json pieces = json::array({solid("Perch", {30, 0}, {30, 1}), solid("WallR", {31.2f, 1.5f}, {0.2f, 2})});
    loadWalker(bugFields({{"maxSpeed", 2}}), pieces);
    walker("W").launch = -2.0f;
    walker("W").direction = 1.0f;
    // Opens the recovery window again by hand: the counter is back at 0 and has a full second to
    // go, so the walker is recovering in the step that follows.
    recoveryOf("W").counter = 0.0f;
    recoveryOf("W").recoveryTime = 1.0f;
    f.step();
    walker("W").ComputeVelocity();
    // Outside recovery the wall on the right would have turned the direction to -1.
    EXPECT_EQ(walker("W").direction, 1.0f) << "the wall ahead is not seen while recovering";
    EXPECT_LT(walker("W").targetVelocity.x, 0.0f) << "the knock-back outweighs the walk";
    EXPECT_LT(f.find("W")->transform().localScale().x, 0.0f) << "the walker mirrors the way it moves";
}

TEST_F(WalkerTest, SmallSpeedsDoNotTurnTheGraphic) {
    // With an ease of 0 the smoothed direction stays at the value the test sets. Then -0.005 is
    // too small to mirror the graphic, while -0.5 turns it.
    loadWalker(bugFields({{"changeDirectionEase", 0}}), json::array({solid("Perch", {30, 0}, {10, 1})}));
    walker("W").directionSmooth = -0.005f;
    walker("W").ComputeVelocity();
    EXPECT_EQ(f.find("WGraphic")->transform().localScale().x, 1.0f);
    walker("W").directionSmooth = -0.5f;
    walker("W").ComputeVelocity();
    EXPECT_EQ(f.find("WGraphic")->transform().localScale().x, -1.0f);
}

}  // namespace
}  // namespace bm
