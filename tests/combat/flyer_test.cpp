/*
 * Checks how a Flyer chooses its speed, when it drops bombs and when its life ends, using one
 * flyer named F per level. `speed` is the velocity it wants and `speedEased` the one it moves by,
 * which catches up gradually. Loading a level already produces a first decision, so several tests
 * read `speed` without stepping. Others overwrite position or eased speed and then step one frame
 * to isolate a single decision.
 */
#include <gtest/gtest.h>

#include "combat_scene.h"

namespace bm {
namespace {

using test::json;

// The player stands at (0, 1.01); with the default target offset (0, 2) a flyer aims at (0, 3.01).
class FlyerTest : public test::CombatScene {
protected:
    // `extra` holds further level objects such as walls, listed ahead of the flyer. `fields`
    // configures the Flyer and `enemy` the EnemyBase beside it.
    void loadFlyer(const json& fields, Vec2 at, const json& extra = json::array(), const json& enemy = json::object()) {
        json objects = extra;
        objects.push_back(monster("F", at, "Flyer", fields, enemy));
        loadLevel(json::object(), objects);
    }
};

struct RangeCase {
    const char* what;
    Vec2 at;
    bool chases;
};
class FlyerRangeTest : public FlyerTest, public ::testing::WithParamInterface<RangeCase> {};

// The zero offset makes the flyer aim at (0, 1.01), so 4 and 5.01 are exactly 4 away on their
// axis. The y cases sit at x = 0.25 because a flyer level with the target on x would get no x
// speed to check. From (0.25, 5.01) the straight distance is slightly over 4 and it still chases,
// so each axis is compared separately.
TEST_P(FlyerRangeTest, TheRangeIncludesItsEdge) {
    loadFlyer({{"attentionRange", 4.0}, {"speedMultiplier", 3.0}, {"targetOffset", {0, 0}}}, GetParam().at);
    EXPECT_EQ(flyer("F").sawPlayer, GetParam().chases) << GetParam().what;
    EXPECT_EQ(flyer("F").speed.x, GetParam().chases ? -3.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Ranges, FlyerRangeTest,
                         ::testing::Values(RangeCase{"exactly at range on x", {4, 1.01f}, true},
                                           RangeCase{"just beyond on x", {4.5f, 1.01f}, false},
                                           RangeCase{"exactly at range on y", {0.25f, 5.01f}, true},
                                           RangeCase{"beyond on y", {0.25f, 6.01f}, false}));

TEST_F(FlyerTest, AChaserFliesDiagonallyAtTheTargetAndLevelAxesGetNoSpeed) {
    loadFlyer({{"attentionRange", 20.0}, {"speedMultiplier", 2.0}}, {6, 3.01f});
    EXPECT_EQ(flyer("F").speed, (Vec2{-2, 0})) << "level with the target: no vertical speed";
    f.stepSeconds(1.0f);
    EXPECT_LT(f.find("F")->transform().position().x, 6.0f);
    EXPECT_GT(flyer("F").speedEased.x, -2.0f) << "the eased speed lags behind";
}

TEST_F(FlyerTest, ALostFlyerSinksOnlyWhileAboveTheTarget) {
    // sawPlayer is set beforehand, since at x = 10 with a range of 3 the flyer would never notice
    // the player by itself.
    loadFlyer({{"attentionRange", 3.0}, {"speedMultiplier", 2.0}, {"sawPlayer", true}}, {10, 8});
    EXPECT_EQ(flyer("F").speed, (Vec2{0, -0.05f}));
    // Now below the aim height of 3.01, where the slow sinking of 0.05 has to stop.
    f.find("F")->transform().setPosition({10, 2});
    f.step();
    EXPECT_EQ(flyer("F").speed, (Vec2{}));
}

TEST_F(FlyerTest, ALostFlyerJudgesItsHeightWhereThisFramesMoveLeftIt) {
    // No easing: the eased speed stays what the test gives it, 0.1 down per frame.
    loadFlyer({{"attentionRange", 3.0}, {"speedMultiplier", 2.0}, {"sawPlayer", true}, {"easing", 0.0}}, {10, 8});
    Flyer& lost = flyer("F");
    lost.speedEased = Vec2{0.0f, -6.0f};
    // One frame carries it from 3.06 to about 2.96, across the aim height of 3.01. Judged before
    // the move it would still sink, judged after it does not.
    f.find("F")->transform().setPosition({10, 3.06f});
    f.step();
    ASSERT_LT(f.find("F")->transform().position().y, 3.01f) << "the frame's move took it below the target";
    EXPECT_EQ(lost.speed, (Vec2{})) << "below the target after the move: no more sinking";
    // The reverse crossing: it starts the frame below 3.01 and ends it at about 3.06, so sinking
    // resumes.
    lost.speedEased = Vec2{0.0f, 6.0f};
    f.step();
    ASSERT_GT(f.find("F")->transform().position().y, 3.01f);
    EXPECT_EQ(lost.speed, (Vec2{0, -0.05f})) << "above the target after the move: it sinks";
}

TEST_F(FlyerTest, TheBombTimerFiresAfterStrictlyMoreThanItsIntervalAndOnlyWhileChasing) {
    addTemplate("testBomb", json{{"name", "TestBomb"}});
    // A zero multiplier holds the flyer in place while it still counts as chasing, so the bomb's
    // position can be compared exactly with the flyer's.
    loadFlyer({{"attentionRange", 10.0},
               {"speedMultiplier", 0.0},
               {"shootsBomb", true},
               {"bomb", "testBomb"},
               {"bombCounterMax", 0.5}},
              {3, 3.01f});
    f.stepSeconds(0.45f);
    EXPECT_EQ(countNamed("TestBomb"), 0);
    f.stepSeconds(0.1f);
    EXPECT_EQ(countNamed("TestBomb"), 1);
    EXPECT_LT(flyer("F").bombCounter, 0.1f) << "the timer started again";
    EXPECT_EQ(f.find("TestBomb")->transform().position(), f.find("F")->transform().position());

    // Out of range the timer keeps its value.
    f.stepSeconds(0.2f);
    const float kept = flyer("F").bombCounter;
    // Far outside the range of 10. If the timer kept running, the following second would exceed
    // the 0.5 s interval and drop another bomb.
    f.find("F")->transform().setPosition({30, 3.01f});
    f.stepSeconds(1.0f);
    EXPECT_EQ(flyer("F").bombCounter, kept);
    EXPECT_EQ(countNamed("TestBomb"), 1);
}

TEST_F(FlyerTest, AFrozenPlayerHoldsTheFlyerAndItsBombTimer) {
    addTemplate("testBomb", json{{"name", "TestBomb"}});
    loadFlyer({{"attentionRange", 10.0}, {"speedMultiplier", 3.0}, {"shootsBomb", true}, {"bomb", "testBomb"}},
              {3, 3.01f});
    f.stepSeconds(0.3f);
    player().Freeze(true);
    // Both values are taken after the freeze but before the next step, so any later counting or
    // movement would show.
    const float counter = flyer("F").bombCounter;
    const Vec2 at = f.find("F")->transform().position();
    f.stepSeconds(1.0f);
    EXPECT_EQ(flyer("F").bombCounter, counter);
    EXPECT_EQ(flyer("F").speedEased, (Vec2{}));
    EXPECT_NEAR(f.find("F")->transform().position().x, at.x, 0.1f) << "it creeps by one frame's easing at most";
    player().Freeze(false);
    f.step();
    EXPECT_LT(std::fabs(flyer("F").speedEased.x), 0.1f) << "it starts again from almost nothing";
}

// A life span of 0 means no limit, while a negative one has run out by the time the level is
// loaded, with no time stepped.
struct LifeCase {
    float lifeSpan;
    float after;
    bool alive;
};
class FlyerLifeTest : public FlyerTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(FlyerLifeTest, TheLifeSpanEndsInDie) {
    loadFlyer({{"lifeSpan", GetParam().lifeSpan}}, {10, 5});
    f.stepSeconds(GetParam().after);
    EXPECT_EQ(!gone("F"), GetParam().alive) << "life span " << GetParam().lifeSpan;
}

INSTANTIATE_TEST_SUITE_P(Lives, FlyerLifeTest,
                         ::testing::Values(LifeCase{0.0f, 5.0f, true}, LifeCase{-1.0f, 0.0f, false},
                                           LifeCase{0.5f, 0.3f, true}, LifeCase{0.5f, 0.6f, false}));

TEST_F(FlyerTest, AllThreeAvoidanceRaysHittingLeaveTheLeftRaysAnswerAndPushUp) {
    json walls = json::array({box("WallR", {12, 6}, {1, 4}), box("WallL", {8, 6}, {1, 4}), box("Floor", {10, 4}, {4, 0.5f})});
    // The target lies to the lower left, so the chase alone would give (-2, -2). The walls turn
    // both signs, and x ends at +2 only because the left ray is handled after the right one.
    loadFlyer({{"attentionRange", 20.0}, {"speedMultiplier", 2.0}, {"avoidGround", true}, {"rayCastWidth", 3.0}},
              {10, 5}, walls);
    EXPECT_EQ(flyer("F").speed.x, 2.0f) << "the right ray made it -2, the left one +2";
    EXPECT_EQ(flyer("F").speed.y, 2.0f) << "the down ray takes the horizontal magnitude";
    EXPECT_TRUE(flyer("F").rayCastHit) << "its own collider is never the hit";
}

TEST_F(FlyerTest, ABombChasesThePlayerFromAnyDistanceAndFacesItsFlight) {
    // No attention range is given, yet the bomb chases from 40 units away. With the zero offset
    // the player is below and to the left, hence -4 on both axes.
    loadFlyer({{"speedMultiplier", 4.0}, {"targetOffset", {0, 0}}}, {40, 20}, json::array(), {{"isBomb", true}});
    EXPECT_EQ(flyer("F").lookAtTarget.get(), f.find("Player"));
    EXPECT_EQ(flyer("F").speed, (Vec2{-4, -4}));
    f.stepSeconds(0.5f);
    const Vec2 v = flyer("F").speedEased;
    // The angle follows the eased velocity, not the wanted one. Adding 90 degrees makes straight
    // down 0, equal parts left and down give -135 + 90 = -45, and remainder wraps the result into
    // -180 to 180.
    EXPECT_NEAR(f.find("F")->transform().rotationZ(),
                std::remainder(std::atan2(v.y, v.x) * 57.29578f + 90.0f, 360.0f), 0.01f);
}

}  // namespace
}  // namespace bm
