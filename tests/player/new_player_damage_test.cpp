#include <gtest/gtest.h>

#include <string>

#include "core/bodies/box_collider_2d.h"
#include "player/new_player.h"
#include "player/recovery_counter.h"
#include "player_scene.h"

namespace bm {
namespace {

using test::json;
using NewPlayerDamageTest = test::PlayerScene;

// Runs a routine of the player on another behaviour, as hazards and monsters do.
class Hazard : public Behaviour {};

// A monster's hit area as the combat code has it: damage from the trigger's stay reports.
class StayHurts : public Behaviour {
public:
    void onTriggerStay(Collider2D& other) override {
        if (&other.gameObject() == f->find("Player")) NewPlayer::Instance(engine())->GetHurt(1, 1);
    }
    test::SceneFixture* f = nullptr;
};

TEST_F(NewPlayerDamageTest, AHitFromAStayReportLandsInItsFirstStepAndItsFreezeFrameLastsFiveFrames) {
    loadLevel();
    waitOutRecovery();
    // A trigger area the player is moved into for a single physics step.
    GameObject& area = f.engine().graph().create("Spikes");
    area.transform().setPosition({10, 1});
    auto& zone = area.addComponent<BoxCollider2D>();
    zone.setIsTrigger(true);
    area.addComponent<StayHurts>().f = &f;
    f.engine().graph().activate(area);
    f.setFrameTime(0.02f);  // one physics step a frame
    f.step();
    NewPlayer& p = player();
    p.transform().setPosition({10, test::PlayerScene::kRestY});
    f.step();
    p.transform().setPosition({0, test::PlayerScene::kRestY});
    EXPECT_EQ(p.health, 2) << "the overlap's first step hurts";
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
    // 0.007 s at a tenth of the speed: frames of 0.02 s real add 0.002 s each, so 4 frames.
    f.step(3);
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
    f.step();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    f.step(60);
    EXPECT_EQ(p.health, 2) << "one step of overlap, one hit";
}

TEST_F(NewPlayerDamageTest, TheFirstSecondOfALevelIgnoresHits) {
    loadLevel();
    f.stepSeconds(0.5f);
    player().GetHurt(1, 1);
    EXPECT_EQ(player().health, 3);
    EXPECT_EQ(playCount("hurtSound"), 0);
    f.stepSeconds(0.6f);
    player().GetHurt(1, 1);
    EXPECT_EQ(player().health, 2);
}

TEST_F(NewPlayerDamageTest, AnAcceptedHitBouncesShakesSoundsAndTellsTheHud) {
    loadLevel();
    waitOutRecovery();
    NewPlayer& p = player();
    p.GetHurt(-1, 1);
    EXPECT_EQ(p.health, 2);
    EXPECT_EQ(p.velocity.y, 10.0f) << "straight up at hurtLaunchPower.y, whatever the side";
    EXPECT_EQ(p.velocity.x, 0.0f);
    EXPECT_TRUE(animator().GetTrigger("hurt"));
    EXPECT_TRUE(hudAnimator().GetTrigger("hurt"));
    EXPECT_EQ(recovery().counter, 0.0f);
    EXPECT_EQ(rig().noise.frequencyGain, 100.0f);
    EXPECT_EQ(p.cameraEffects->shakeLength, 1.0f);
    ASSERT_EQ(playCount("hurtSound"), 1);
    EXPECT_EQ(plays("hurtSound")[0].source, "GameManager");
    EXPECT_EQ(playCount("hurtVoice0"), 1);
    // The hurt freeze frame runs on the player: 0.007 s of simulated time at a tenth of the
    // speed, five frames of 1/60 s, and not one frame less.
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
    f.step(4);
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
    f.step();
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // The window is open from the counter's next tick for about a second.
    p.GetHurt(1, 1);
    EXPECT_EQ(p.health, 2);
}

struct BlockedCase {
    const char* what;
    bool frozen;
    bool pounding;
};
class BlockedHitTest : public test::PlayerScene, public ::testing::WithParamInterface<BlockedCase> {};

TEST_P(BlockedHitTest, AHitWhileFrozenOrPoundingChangesNothing) {
    loadLevel();
    waitOutRecovery();
    NewPlayer& p = player();
    if (GetParam().frozen) p.Freeze(true);
    p.pounding = GetParam().pounding;
    float gain = rig().noise.frequencyGain;
    p.GetHurt(1, 1);
    EXPECT_EQ(p.health, 3);
    EXPECT_EQ(playCount("hurtSound"), 0);
    EXPECT_EQ(rig().noise.frequencyGain, gain);
    EXPECT_FALSE(animator().GetTrigger("hurt"));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(States, BlockedHitTest,
                         ::testing::Values(BlockedCase{"frozen", true, false}, BlockedCase{"pounding", false, true}));

struct HealthCase {
    int health;
    int hitPower;
    int after;
    bool dies;
};
class HealthRuleTest : public test::PlayerScene, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthRuleTest, TheLastHeartLeavesThePlayerAliveAndTheNextHitKills) {
    const HealthCase& c = GetParam();
    loadLevel();
    waitOutRecovery();
    player().health = c.health;
    player().GetHurt(1, c.hitPower);
    EXPECT_EQ(player().health, c.after);
    EXPECT_EQ(player().dead, c.dies);
    EXPECT_EQ(playCount("deathSound"), c.dies ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Hits, HealthRuleTest,
                         ::testing::Values(HealthCase{1, 1, 0, false}, HealthCase{1, 2, -1, false},
                                           HealthCase{0, 1, 0, true}, HealthCase{-1, 3, -1, true}));

TEST_F(NewPlayerDamageTest, TwoHitsInOneStepBothCountUntilTheCounterTicks) {
    loadLevel();
    waitOutRecovery();
    player().GetHurt(1, 1);
    player().GetHurt(1, 1);
    EXPECT_EQ(player().health, 1);
    f.step();
    player().GetHurt(1, 1);
    EXPECT_EQ(player().health, 1);
}

// The voice index to start from, and the voices five hits then play.
class HurtVoiceTest : public test::PlayerScene, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(HurtVoiceTest, TheHurtVoicesTakeTurnsInListOrder) {
    loadLevel({{"maxHealth", 10}, {"whichHurtSound", GetParam().first}});
    std::string order;
    for (int hit = 0; hit < 5; ++hit) {
        recovery().recovering = false;
        std::size_t before = f.engine().system<AudioSystem>()->played().size();
        player().GetHurt(1, 1);
        for (std::size_t i = before; i < f.engine().system<AudioSystem>()->played().size(); ++i) {
            const std::string_view clip = f.engine().system<AudioSystem>()->played()[i].clip;
            if (clip.rfind("hurtVoice", 0) == 0) order += clip.back();
        }
    }
    EXPECT_EQ(order, GetParam().second);
}

// An authored index outside the list starts from the first voice.
INSTANTIATE_TEST_SUITE_P(Starts, HurtVoiceTest,
                         ::testing::Values(std::pair{0, "01201"}, std::pair{2, "20120"}, std::pair{3, "01201"},
                                           std::pair{-1, "01201"}));

TEST_F(NewPlayerDamageTest, AnEmptyClipListIsReportedAndEndsOnlyThatHook) {
    loadLevel({{"hurtSounds", json::array()}, {"poundActivationSounds", json::array()}});
    waitOutRecovery();
    NewPlayer& p = player();
    f.engine().graph().invoke(p, "GetHurt", [&] { p.GetHurt(1, 1); });
    EXPECT_TRUE(f.log().contains("hurtSounds"));
    EXPECT_EQ(playCount("hurtSound"), 1);
    f.engine().types().invoke(*f.find("Player"), "ActivatePound", {});
    EXPECT_TRUE(f.log().contains("poundActivationSounds"));
    // The game goes on, and the freeze frame started before the fault still ends.
    f.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(NewPlayerDamageTest, ADeathByAHitFreezesThenPlaysTheSequenceAtNormalSpeedAndCoversTheScreen) {
    loadLevel();
    waitOutRecovery();
    NewPlayer& p = player();
    p.health = 0;
    p.GetHurt(1, 1);
    // The freeze frame went first (0.1); the death routine then set 0.6.
    EXPECT_TRUE(p.dead);
    EXPECT_TRUE(p.frozen);
    EXPECT_TRUE(animator().GetBool("dead"));
    EXPECT_EQ(emitted("deathFx"), 10);
    EXPECT_EQ(playCount("deathSound"), 1);
    EXPECT_FLOAT_EQ(timeScale(), 0.6f);
    // 0.007 scaled seconds later the freeze frame sets the scale back to 1 for the rest.
    f.step(2);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    double start = f.engine().clock().preciseTime();
    for (int i = 0; i < 600 && !hudAnimator().GetTrigger("coverScreen"); ++i) f.step();
    EXPECT_NEAR(f.engine().clock().preciseTime() - start, 5.0, 0.05);
    EXPECT_TRUE(hudAnimator().GetTrigger("coverScreen"));
    EXPECT_EQ(f.find("HUD")->getComponent<HUD>()->loadSceneName, f.engine().scenes().activeSceneName());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(NewPlayerDamageTest, ADeathStartedByAHazardKeepsTheSlowTimeForTheWholeWait) {
    loadLevel();
    GameObject& trap = f.object("Trap");
    Hazard& hazard = trap.addComponent<Hazard>();
    hazard.startRoutine(player().Die());
    EXPECT_FLOAT_EQ(timeScale(), 0.6f);
    // 4.9 scaled seconds at 0.6: about 8.2 s of real frames.
    f.stepSeconds(4.9f / 0.6f);
    EXPECT_FLOAT_EQ(timeScale(), 0.6f);
    EXPECT_FALSE(hudAnimator().GetTrigger("coverScreen"));
    f.stepSeconds(0.3f / 0.6f);
    EXPECT_TRUE(hudAnimator().GetTrigger("coverScreen"));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(NewPlayerDamageTest, ThePlayerSlidesOnAtItsRunSpeedWhileDying) {
    loadLevel();
    f.script("1 axis Horizontal 1");
    f.stepSeconds(0.2f);
    ASSERT_FLOAT_EQ(player().targetVelocity.x, 7.0f);
    player().startRoutine(player().Die());
    f.script("1 axis Horizontal 0");
    float x = f.find("Player")->transform().position().x;
    f.stepSeconds(1.0f);
    // One real second at time scale 0.6 is 0.6 s of sliding at 7 units/s.
    EXPECT_NEAR(f.find("Player")->transform().position().x - x, 0.6f * 7.0f, 0.2f);
    EXPECT_FLOAT_EQ(player().targetVelocity.x, 7.0f);
}

TEST_F(NewPlayerDamageTest, HitsDuringTheDeathAreIgnoredButASecondDieRunsTheWholeSequenceAgain) {
    loadLevel();
    waitOutRecovery();
    player().startRoutine(player().Die());
    int hurt = playCount("hurtSound");
    player().GetHurt(1, 1);
    EXPECT_EQ(playCount("hurtSound"), hurt);
    EXPECT_EQ(player().health, 3);
    player().startRoutine(player().Die());
    EXPECT_EQ(playCount("deathSound"), 2);
    EXPECT_EQ(emitted("deathFx"), 20);
}

TEST_F(NewPlayerDamageTest, ResetLevelFreezesAPlayerThatWasFree) {
    // A hazard may leave the player dead but free (its own routine was cut short): the revival
    // still freezes it, with the animation parameters of a freeze.
    loadLevel();
    f.script("1 axis Horizontal 1");
    f.step(3);
    ASSERT_GT(animator().GetFloat("velocityX"), 0.0f);
    player().dead = true;
    player().health = 0;
    f.engine().types().invoke(*f.find("Player"), "ResetLevel", {});
    EXPECT_TRUE(player().frozen);
    EXPECT_FALSE(player().dead);
    EXPECT_EQ(player().health, 3);
    EXPECT_EQ(player().targetVelocity, Vec2{});
    EXPECT_EQ(animator().GetFloat("velocityX"), 0.0f);
    EXPECT_EQ(animator().GetInt("moveDirection"), 0);
}

TEST_F(NewPlayerDamageTest, ResetLevelRevivesInPlaceWithFullHealthStillFrozen) {
    loadLevel();
    waitOutRecovery();
    player().health = 0;
    player().GetHurt(1, 1);
    ASSERT_TRUE(player().dead);
    Vec2 at = f.find("Player")->transform().position();
    f.engine().types().invoke(*f.find("Player"), "ResetLevel", {});
    EXPECT_FALSE(player().dead);
    EXPECT_TRUE(player().frozen);
    EXPECT_EQ(player().health, 3);
    EXPECT_TRUE(animator().GetBool("dead")) << "the animation's dead flag is left as it was";
    EXPECT_EQ(f.find("Player")->transform().position().x, at.x);
}

TEST_F(NewPlayerDamageTest, AHudResetWithTheCheckpointRevivesThePlayerAfterTheCover) {
    loadLevel({{"cheatItems", {"reachedCheckpoint"}}});
    waitOutRecovery();
    player().health = 0;
    player().GetHurt(1, 1);
    f.stepSeconds(5.5f);
    ASSERT_TRUE(hudAnimator().GetTrigger("coverScreen"));
    // The cover animation's last key frame.
    f.engine().types().invoke(*f.find("HUD"), "ResetScene", {});
    EXPECT_FALSE(player().dead);
    EXPECT_EQ(player().health, 3);
}

// The counter opens a window at 0 and closes it on the first tick that finds it past recoveryTime.
TEST(RecoveryCounterTest, AWindowLastsTheRecoveryTimeAndAboutOneFrame) {
    test::SceneFixture f;
    f.setFrameTime(0.1f);
    GameObject& o = f.object("Monster");
    auto& counter = o.addComponent<RecoveryCounter>();
    counter.recoveryTime = 0.35f;
    EXPECT_FALSE(counter.recovering) << "until its first tick";
    f.step();
    EXPECT_TRUE(counter.recovering);
    f.step(3);  // 0.1, 0.2, 0.3, then 0.4 after the fourth tick
    EXPECT_TRUE(counter.recovering);
    EXPECT_NEAR(counter.counter, 0.4f, 1e-5f);
    f.step();
    EXPECT_FALSE(counter.recovering);
    EXPECT_NEAR(counter.counter, 0.4f, 1e-5f) << "the counter stops growing once past";
    counter.counter = 0.0f;
    EXPECT_FALSE(counter.recovering);
    f.step();
    EXPECT_TRUE(counter.recovering);
}

}  // namespace
}  // namespace bm
