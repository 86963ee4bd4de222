// The flag of each level: touching it gives "reachedCheckpoint", and from then on a death revives
// the player standing at the flag, in the same scene, instead of restarting the level.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <algorithm>
#include <utility>
#include <vector>

#include "bosses/activate_boss1.h"
#include "bosses/boss_base.h"
#include "core/data/object_template.h"
#include "core/ui/image.h"
#include "flow/scene_load_trigger.h"
#include "player/new_player.h"
#include "scenes/sandbox_fixture.h"
#include "state/checkpoint_return.h"

namespace bm {
namespace {

class CheckpointTest : public test::SandboxTest {
protected:
    void SetUp() override {}

    void loadLevel(const std::string& name) {
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow(name, error)) << error;
        f.step();
        // Every level starts with a recovery window that would shield the player from a hit.
        waitOutRecovery();
        CheckpointReturn* back = hud().gameObject().getComponent<CheckpointReturn>();
        ASSERT_NE(back, nullptr) << name << ": the HUD has no CheckpointReturn";
        ASSERT_TRUE(back->checkpoint) << name << ": the HUD's CheckpointReturn names no flag";
        flag = back->checkpoint->transform().position();
        ASSERT_NE(anyObject("FlagTouch"), nullptr) << name << ": the flag has no touch area";
    }
    GameManager& manager() { return *GameManager::Instance(f.engine()); }
    bool holdsFlag() { return manager().holds(CheckpointReturn::kItem); }

    void touchFlag() {
        standAt(flag.x, flag.y);
        f.step();
        ASSERT_TRUE(holdsFlag()) << "standing at the flag gives its item";
    }
    // Runs the death to its end: the cover, then the uncover that gives the controls back.
    void waitForRevive() {
        ASSERT_TRUE(stepUntil([&] { return player().dead; }, 3 * 60)) << "she never died";
        coinsAtDeath = player().coins;
        // A hazard's death keeps the time scale at 0.6: its 5 s wait lasts about 8.3 s of frames.
        ASSERT_TRUE(stepUntil([&] { return !player().dead; }, 10 * 60)) << "never revived";
        revivedAt = position();
        healthAtRevive = player().health;
        ASSERT_TRUE(stepUntil([&] { return !player().frozen; }, 2 * 60)) << "never released";
    }
    void expectStandingAtTheFlag(const std::string& where) {
        EXPECT_NEAR(revivedAt.x, flag.x, 0.01f) << where;
        EXPECT_NEAR(revivedAt.y, flag.y + kStandOffset, 0.02f) << where;
        EXPECT_EQ(healthAtRevive, player().maxHealth) << where;
        // A second later she stands there still: on the ground, not falling, not dying again.
        f.stepSeconds(1.0f);
        EXPECT_TRUE(player().grounded) << where;
        EXPECT_NEAR(position().x, flag.x, 0.05f) << where;
        EXPECT_NEAR(position().y, flag.y + kStandOffset, 0.05f) << where;
        EXPECT_FALSE(player().dead) << where;
        EXPECT_EQ(player().health, player().maxHealth) << where;
    }

    // The Bug template's body is 0.6 high, centred on its position; its hit area 1.1 wide.
    static constexpr float kBugHalfHeight = 0.3f;
    static constexpr float kBugHitHalfWidth = 0.55f;

    Vec2 flag{};
    Vec2 revivedAt{};
    int healthAtRevive = 0;
    int coinsAtDeath = 0;
};

// The replays take a level start to finish; these take each level's flag and both ways of dying
// that would otherwise leave her nowhere to stand: below the floor and on the kill plane.
class EveryLevelCheckpointTest : public CheckpointTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EveryLevelCheckpointTest, TheFlagGivesItsItemOnceAndAFallOutOfTheLevelRevivesHerStandingAtTheFlag) {
    loadLevel(GetParam());
    const std::string slotBefore = hud().inventoryItemGraphic->sprite;
    const uint64_t from = frame();
    touchFlag();
    EXPECT_EQ(timesHeard("glow_chime", from), 1);
    EXPECT_EQ(hud().inventoryItemGraphic->sprite, slotBefore) << "the item has no picture of its own";
    f.step();
    EXPECT_EQ(anyObject("FlagTouch"), nullptr) << "the touch area goes";
    // A second touch: nothing is given, nothing heard, nothing logged.
    player().transform().setPosition({flag.x - 3.0f, flag.y + kStandOffset + 3.0f});
    f.stepSeconds(0.5f);
    standAt(flag.x, flag.y);
    f.step(3);
    EXPECT_EQ(timesHeard("glow_chime", from), 1);
    EXPECT_EQ(logProblems(), "");

    Ref<NewPlayer> before = NewPlayer::Instance(f.engine());
    player().transform().setPosition({flag.x + 4.0f, anyObject("KillPlane")->transform().position().y + 6.0f});
    player().velocity = {0.0f, -20.0f};
    waitForRevive();
    EXPECT_EQ(NewPlayer::Instance(f.engine()).get(), before.get()) << "the same player: no reload";
    EXPECT_EQ(f.engine().scenes().activeSceneName(), GetParam());
    expectStandingAtTheFlag(GetParam());
    EXPECT_EQ(logProblems(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, EveryLevelCheckpointTest,
                         ::testing::Values("Level1", "Level2", "Level3", "Level4", "Level5", "Level6", "Level7",
                                           "Level8"),
                         [](const auto& info) { return info.param; });

// A boss fight shuts its gates, the way in too: a death in it after the flag brings her back inside
// that fight, at its start area, with the fight going on as it stood. (Level, fight in the level's
// order from the left.)
class BossFightCheckpointTest : public CheckpointTest,
                                public ::testing::WithParamInterface<std::pair<std::string, int>> {};

TEST_P(BossFightCheckpointTest, ADeathInAFightAfterTheFlagRevivesHerInsideTheFightWithTheBossAsItWas) {
    const auto& [level, fight] = GetParam();
    loadLevel(level);
    touchFlag();
    std::vector<ActivateBoss1*> starts = f.engine().graph().findObjectsOfType<ActivateBoss1>();
    std::sort(starts.begin(), starts.end(), [](auto* a, auto* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    ASSERT_GT(starts.size(), static_cast<size_t>(fight)) << level << " has too few fights";
    ActivateBoss1& start = *starts[static_cast<size_t>(fight)];
    const Vec2 spot = start.transform().position();
    player().transform().setPosition(spot + Vec2{0.0f, kStandOffset});
    player().velocity = {};
    ASSERT_TRUE(stepUntil([&] { return start.BossBlock->activeInHierarchy(); }, 10)) << "the fight did not start";
    BossBase* boss = start.Boss->getComponent<BossBase>();
    ASSERT_NE(boss, nullptr);
    boss->health -= 3;
    const int bossHealth = boss->health;

    Ref<NewPlayer> before = NewPlayer::Instance(f.engine());
    player().health = 0;
    player().GetHurt(1, 1);
    waitForRevive();
    EXPECT_EQ(NewPlayer::Instance(f.engine()).get(), before.get()) << "the same player: no reload";
    EXPECT_NEAR(revivedAt.x, spot.x, 0.01f) << "at the fight's start, not at the flag " << flag.x;
    EXPECT_NEAR(revivedAt.y, spot.y + kStandOffset, 0.02f);
    EXPECT_EQ(healthAtRevive, player().maxHealth);
    EXPECT_TRUE(start.BossBlock->activeInHierarchy()) << "the fight goes on";
    EXPECT_TRUE(start.Boss->activeInHierarchy());
    EXPECT_EQ(boss->health, bossHealth) << "the boss keeps the health it had";
    EXPECT_EQ(logProblems(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryFight, BossFightCheckpointTest,
                         ::testing::Values(std::make_pair(std::string("Level4"), 0),
                                           std::make_pair(std::string("Level8"), 0),
                                           std::make_pair(std::string("Level8"), 1)),
                         [](const auto& info) { return info.param.first + "Fight" + std::to_string(info.param.second); });

TEST_F(CheckpointTest, BeforeTheFlagADeathReloadsTheLevelWithAFreshPlayerAndNoItem) {
    loadLevel("Level1");
    const Vec2 start = position();
    Ref<NewPlayer> before = NewPlayer::Instance(f.engine());
    // A monster's killing hit, at the start.
    player().health = 0;
    player().GetHurt(1, 1);
    ASSERT_TRUE(stepUntil([&] { return !before; }, 10 * 60)) << "the level was not reloaded";
    f.step();
    EXPECT_FALSE(player().dead);
    EXPECT_FALSE(holdsFlag());
    EXPECT_NEAR(position().x, start.x, 0.01f) << "back at the level's start";
    EXPECT_NE(anyObject("FlagTouch"), nullptr) << "the reloaded flag can be taken again";
    EXPECT_EQ(logProblems(), "");
}

TEST_F(CheckpointTest, AfterTheFlagAMonsterKillsHerFurtherOnAndSheRevivesAtTheFlagWithHerCoins) {
    loadLevel("Level1");
    touchFlag();
    // On along the level to the first monster past the flag; coins gained on the way are kept.
    GameObject* bug = nullptr;
    for (GameObject* o : f.engine().graph().objects())
        if (o && o->alive() && o->name == "Bug" && o->transform().position().x > flag.x &&
            (!bug || o->transform().position().x < bug->transform().position().x))
            bug = o;
    ASSERT_NE(bug, nullptr) << "Level1 has a monster past its flag";
    player().coins += 7;
    Ref<NewPlayer> before = NewPlayer::Instance(f.engine());
    player().health = 0;
    // On the ground beside the monster, just inside its hit area: the killing hit is the monster's.
    const Vec2 at = bug->transform().position();
    player().transform().setPosition({at.x - (kPlayerHalfWidth + kBugHitHalfWidth - 0.1f), at.y - kBugHalfHeight + kStandOffset});
    player().velocity = {};
    waitForRevive();
    EXPECT_EQ(NewPlayer::Instance(f.engine()).get(), before.get()) << "the same player: no reload";
    EXPECT_GE(coinsAtDeath, 7);
    EXPECT_EQ(player().coins, coinsAtDeath) << "the coins held at the death are kept";
    expectStandingAtTheFlag("after a monster's hit");
    EXPECT_TRUE(holdsFlag()) << "the next death comes back here too";
}

TEST_F(CheckpointTest, ASceneLoadTriggerAfterTheFlagStillLoadsItsScene) {
    loadLevel("Level1");
    touchFlag();
    std::string error;
    auto door = f.engine().assets().get<ObjectTemplate>("MemoryDoor", error);
    ASSERT_TRUE(door) << error;
    GameObject* made = f.engine().instantiate(*door, {flag.x, flag.y + 6.0f});
    ASSERT_NE(made, nullptr);
    made->getComponent<SceneLoadTrigger>()->loadSceneName = "Mem1";
    f.step();
    Ref<NewPlayer> before = NewPlayer::Instance(f.engine());
    player().transform().setPosition(made->transform().position() + Vec2{0.0f, kStandOffset});
    player().velocity = {};
    f.step(3);
    EXPECT_FALSE(holdsFlag()) << "the door empties the inventory";
    ASSERT_TRUE(stepUntil([&] { return !before; }, 2 * 60)) << "the door's scene was not loaded";
    EXPECT_EQ(f.engine().scenes().activeSceneName(), "Mem1");
    EXPECT_EQ(logProblems(), "");
}

}  // namespace
}  // namespace bm
