/*
 * Calls GetHurt and Die directly on one monster, the bug, and checks the effects on it, on the
 * player and on the scene. An accepted hit lowers health, knocks the monster back, starts a freeze
 * frame and shakes the camera; death finishes in the next frame tick, leaving particles and loot
 * behind. The bug stands ten units from the player so that contact between them does not
 * interfere. A hit that is meant to count has to come after waitOutAllRecovery, because a new
 * monster ignores hits at first.
 */
#include <gtest/gtest.h>

#include "combat/instantiator.h"
#include "combat_scene.h"

namespace bm {
namespace {

using test::json;

class EnemyBaseTest : public test::CombatScene {
protected:
    // A bug far from the player, with loot on a child spawner.
    void loadBug(const json& enemy = json::object(), const std::string& mover = "Walker") {
        addTemplate("lootCoin", json{{"name", "LootCoin"}});
        json bug = monster("Bug", {10, 1.01f}, mover, json::object(), enemy);
        bug["children"].push_back({{"id", "bugLoot"},
                                   {"name", "BugLoot"},
                                   {"position", {0, 0.5}},
                                   {"components", {{{"type", "Instantiator"}, {"fields", {{"objects", {"lootCoin"}}}}}}}});
        // Index 5 is the EnemyBase entry in the list monster() builds, so reordering or inserting
        // components there breaks this line. It runs after the `enemy` fields are merged and
        // overrides any instantiator given in them.
        bug["components"][5]["fields"]["instantiator"] = {{"ref", "bugLoot"}};
        loadLevel(json::object(), json::array({bug}));
    }
};

TEST_F(EnemyBaseTest, AnAcceptedHitHurtsSoundsShakesAndOpensBothWindows) {
    loadBug();
    waitOutAllRecovery();
    EnemyBase& bug = enemy("Bug");
    bug.GetHurt(1, 1);
    EXPECT_EQ(bug.health, 2);
    EXPECT_TRUE(animatorOf("Bug").GetTrigger("hurt"));
    ASSERT_EQ(playCount("hitSound"), 1);
    EXPECT_EQ(plays("hitSound")[0].source, "Bug");
    // Zero means the counter has just been restarted, which is how an opened window looks before
    // its first tick.
    EXPECT_EQ(recoveryOf("Bug").counter, 0.0f);
    EXPECT_EQ(recovery().counter, 0.0f) << "the player's window opens too";
    EXPECT_EQ(rig().noise.frequencyGain, 100.0f);
    EXPECT_EQ(f.find("BugHurt")->getComponent<ParticleSystem>()->isPlaying, true);
    EXPECT_FLOAT_EQ(timeScale(), 0.1f) << "the freeze frame";
    f.stepSeconds(0.1f);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);

    // The player cannot be hurt back at once.
    player().GetHurt(1, 1);
    // The player's own first window ended during the wait, so only the one opened by the bug's hit
    // can refuse this.
    EXPECT_EQ(player().health, 3);
}

// Hits given by calls with `ticksBetween` frame ticks in between: the window only counts
// from the counter's next tick, so two hits in one step both land.
struct WindowCase {
    // Health after two hits on a bug with 5 points: 3 when both land, 4 when the window refuses
    // the second.
    const char* what;
    float secondsBetween;
    int healthAfter;
};
class RecoveryWindowTest : public EnemyBaseTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(RecoveryWindowTest, TheSecondHitCountsOnlyOutsideTheWindow) {
    loadBug({{"health", 5}});
    waitOutAllRecovery();
    enemy("Bug").GetHurt(1, 1);
    // The same-step case must run no tick at all, since a single one would already close the bug
    // to the second hit.
    if (GetParam().secondsBetween > 0.0f) f.stepSeconds(GetParam().secondsBetween);
    enemy("Bug").GetHurt(1, 1);
    EXPECT_EQ(enemy("Bug").health, GetParam().healthAfter) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Windows, RecoveryWindowTest,
                         ::testing::Values(WindowCase{"same step", 0.0f, 3}, WindowCase{"one frame later", 0.02f, 4},
                                           WindowCase{"half a second later", 0.5f, 4},
                                           WindowCase{"after the window", 1.2f, 3}));

TEST_F(EnemyBaseTest, ANewMonsterIgnoresHitsDuringItsFirstRecoveryTime) {
    loadBug();
    f.stepSeconds(0.5f);
    enemy("Bug").GetHurt(1, 1);
    EXPECT_EQ(enemy("Bug").health, 3);
    // A refused hit is silent as well as harmless.
    EXPECT_EQ(playCount("hitSound"), 0);
}

TEST_F(EnemyBaseTest, AMonsterWithoutAMovementBehaviourIgnoresHits) {
    loadBug(json::object(), "");
    // With the first window over, the missing movement behaviour is the only reason left for the
    // hit to be ignored. No freeze frame starts either.
    waitOutAllRecovery();
    enemy("Bug").GetHurt(1, 1);
    EXPECT_EQ(enemy("Bug").health, 3);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(EnemyBaseTest, APoundOnlyMonsterCountsOnlyPoundingHitsAndBouncesThePlayer) {
    loadBug({{"requirePoundAttack", true}});
    waitOutAllRecovery();
    enemy("Bug").GetHurt(1, 1);
    EXPECT_EQ(enemy("Bug").health, 3) << "a plain hit";
    player().pounding = true;
    enemy("Bug").GetHurt(1, 1);
    EXPECT_EQ(enemy("Bug").health, 2);
    EXPECT_FALSE(player().pounding) << "the pound ends on the monster";
    EXPECT_FLOAT_EQ(player().velocity.y, kJumpPower / 6.0f);
    EXPECT_TRUE(animator().GetBool("pounded"));
}

TEST_F(EnemyBaseTest, AWalkerIsKnockedBackAwayFromTheHit) {
    loadBug();
    waitOutAllRecovery();
    // The first argument is the side to push towards, so -1 sends the walker left. The values are
    // read before any step and are therefore exact.
    enemy("Bug").GetHurt(-1, 1);
    Walker& w = walker("Bug");
    EXPECT_EQ(w.directionSmooth, -1.0f);
    EXPECT_EQ(w.direction, -1.0f);
    EXPECT_EQ(w.velocity.y, 10.0f);
    EXPECT_EQ(w.launch, -2.0f);
}

TEST_F(EnemyBaseTest, AFlyerIsKnockedBackAwayFromTheHitAndUp) {
    loadBug(json::object(), "Flyer");
    waitOutAllRecovery();
    enemy("Bug").GetHurt(1, 1);
    EXPECT_EQ(flyer("Bug").speed, (Vec2{5, 4}));
    // The eased speed is set along with the wanted one, so the knock starts at full strength
    // instead of building up.
    EXPECT_EQ(flyer("Bug").speedEased, (Vec2{5, 4}));
}

TEST_F(EnemyBaseTest, AKillingHitDiesInTheNextFrameTickLeavingParticlesLootAndNormalTime) {
    loadBug();
    waitOutAllRecovery();
    // Parent and spawner position are saved now, because the bug and its children can no longer be
    // looked up after the step.
    GameObject* parentOfBug = f.find("Bug")->parent();
    const Vec2 spawner = f.find("BugLoot")->transform().position();
    enemy("Bug").GetHurt(1, 5);
    EXPECT_EQ(enemy("Bug").health, -2) << "health may go below 0";
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
    f.step();
    EXPECT_TRUE(gone("Bug"));
    GameObject* death = f.find("BugDeath");
    ASSERT_NE(death, nullptr) << "the particles stay behind";
    EXPECT_TRUE(death->activeInHierarchy());
    EXPECT_EQ(death->parent(), parentOfBug);
    EXPECT_EQ(countNamed("LootCoin"), 1);
    // At the spawner, which moved on by the last frame's slide.
    EXPECT_NEAR(f.find("LootCoin")->transform().position().x, spawner.x, 0.2f);
    EXPECT_NEAR(f.find("LootCoin")->transform().position().y, spawner.y, 0.2f);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "the monster's freeze frame died with it";
    // Twice the gain of a hit that does not kill, which is 100.
    EXPECT_EQ(rig().noise.frequencyGain, 200.0f);
}

TEST_F(EnemyBaseTest, DieTwiceInOneFrameLeavesOneSetOfLoot) {
    loadBug();
    EnemyBase& bug = enemy("Bug");
    // Die does not depend on the recovery window, so no waiting is needed. The bug is removed only
    // in the next tick, which keeps the reference usable for the second call.
    bug.Die();
    bug.Die();
    f.step();
    EXPECT_EQ(countNamed("LootCoin"), 1);
}

TEST_F(EnemyBaseTest, DyingUnderAPoundingPlayerBouncesIt) {
    loadBug();
    player().pounding = true;
    EnemyBase& bug = enemy("Bug");
    bug.Die();
    EXPECT_FALSE(player().pounding);
    // Die itself brings health from 3 to 0, without a hit.
    EXPECT_EQ(bug.health, 0);
}

TEST_F(EnemyBaseTest, AMonsterWithoutParticlesOrLootStillDies) {
    loadBug({{"deathParticles", nullptr}});
    // Cleared on the component because loadBug writes the instantiator after merging, so a null
    // passed in the fields would be lost.
    f.find("Bug")->getComponent<EnemyBase>()->instantiator = nullptr;
    enemy("Bug").Die();
    f.step();
    EXPECT_TRUE(gone("Bug"));
    EXPECT_EQ(countNamed("LootCoin"), 0);
}

}  // namespace
}  // namespace bm
