/*
 * Drives the player's spell, flamethrower and pound through scripted input, direct calls and
 * operations invoked by name, then checks flags, sounds, animator values and speeds. The attacks
 * affect each other through shared player state: a cast puts the flamethrower away, and an active
 * pound blocks hits until PoundEffect ends it and restarts the recovery counter. Frames are
 * stepped in real time while a pound slows the simulated clock, so the two must be kept apart.
 */
#include <gtest/gtest.h>

#include "core/audio/audio_source.h"
#include "player/new_player.h"
#include "player_scene.h"

namespace bm {
namespace {

using test::json;
using NewPlayerAttacksTest = test::PlayerScene;

// Spells cast so far and not yet gone.
int spells(test::SceneFixture& f) {
    int n = 0;
    // A spell may still be listed after its destruction was requested, so those are left out.
    for (GameObject* o : f.engine().graph().objects())
        if (o->name == "Spell" && !o->destroyRequested()) ++n;
    return n;
}

TEST_F(NewPlayerAttacksTest, TheSpellIsCastAtMostOncePerSixTenthsOfASecond) {
    loadLevel();
    // The leading number is the frame counted from the script call, which lets the same text be
    // replayed for each press.
    const char* press = "1 key Delete down\n2 key Delete up";
    f.script(press);
    f.step();
    EXPECT_EQ(spells(f), 1);
    EXPECT_TRUE(animator().GetTrigger("attack"));
    EXPECT_EQ(playCount("fireSpell"), 1);
    EXPECT_NEAR(player().nextAttackTime, f.engine().clock().time() + 0.6f, 1e-5f);
    f.stepSeconds(0.4f);
    f.script(press);
    f.step();
    EXPECT_EQ(spells(f), 1) << "within 0.6 s the key is ignored";
    // The ignored press came about 0.417 s after the cast and the next comes at about 0.633 s, so
    // this also shows that an ignored press does not restart the wait.
    f.stepSeconds(0.2f);
    f.script(press);
    f.step();
    EXPECT_EQ(spells(f), 2);
}

TEST_F(NewPlayerAttacksTest, ASpellLeavesTheFirePointFacingTheWayThePlayerFaces) {
    loadLevel();
    // The axis is back at 0 in the frame of the cast, so the spell has to use the facing kept from
    // the frame before.
    f.script("1 axis Horizontal -1\n2 axis Horizontal 0\n2 key Delete down\n3 key Delete up");
    f.step(2);
    GameObject* spell = nullptr;
    for (GameObject* o : f.engine().graph().objects())
        if (o->name == "Spell") spell = o;
    ASSERT_NE(spell, nullptr);
    Vec2 firePoint = f.find("FirePoint")->transform().position();
    EXPECT_NEAR(spell->transform().position().x, firePoint.x, 1e-5f);
    EXPECT_LT(spell->transform().position().x, f.find("Player")->transform().position().x);
    EXPECT_LT(spell->transform().right().x, 0.0f);
}

TEST_F(NewPlayerAttacksTest, TheFlamethrowerNeedsItsItemAndTogglesOnlyOnChange) {
    loadLevel();
    player().Shoot(true);
    EXPECT_FALSE(player().shooting) << "without the item the button does nothing";
    EXPECT_EQ(playCount("equipSound"), 0);

    gameManager().GetInventoryItem("flamethrower", nullptr);
    auto& flame = *f.find("Flame")->getComponent<AudioSource>();
    f.script("1 button 1 down");
    f.step();
    EXPECT_TRUE(player().shooting);
    EXPECT_TRUE(animator().GetBool("shooting"));
    EXPECT_TRUE(flame.isPlaying());
    EXPECT_EQ(playCount("equipSound"), 1);
    // A repeated Shoot(true) must neither play the equip sound again nor restart the flame loop.
    player().Shoot(true);
    EXPECT_EQ(playCount("equipSound"), 1);
    EXPECT_EQ(playCount("flameLoop"), 1);

    f.script("1 button 1 up");
    f.step();
    EXPECT_FALSE(player().shooting);
    EXPECT_FALSE(animator().GetBool("shooting"));
    EXPECT_FALSE(flame.isPlaying());
    EXPECT_EQ(playCount("holsterSound"), 1);
    player().Shoot(false);
    EXPECT_EQ(playCount("holsterSound"), 1);
}

TEST_F(NewPlayerAttacksTest, FuelBurnsAtTwentyPerSecondAndAnEmptyTankStaysOn) {
    loadLevel({{"cheatItems", {"flamethrower"}}, {"ammo", 10.0}});
    // At 20 per second a 0.05 s frame burns 1, so the first step takes 10 to 9.
    f.setFrameTime(0.05f);
    player().Shoot(true);
    f.step();
    EXPECT_NEAR(player().ammo, 9.0f, 1e-4f);
    f.step(10);
    // Not clamped: the last frame with fuel may take it a little below 0.
    EXPECT_LE(player().ammo, 1e-4f);
    // Nine more frames bring 9 to about 0; if rounding leaves a trace, the tenth still burns a
    // full 1, hence the bound near -1.
    EXPECT_GT(player().ammo, -1.0f - 1e-4f);
    float empty = player().ammo;
    f.step(5);
    EXPECT_EQ(player().ammo, empty);
    EXPECT_TRUE(player().shooting);
    // The animation event spends once at the frame's rate, only with fuel left.
    player().SubtractAmmo();
    EXPECT_EQ(player().ammo, empty);
    player().ammo = 5.0f;
    player().SubtractAmmo();
    EXPECT_NEAR(player().ammo, 4.0f, 1e-4f);
}

TEST_F(NewPlayerAttacksTest, CastingASpellPutsTheFlamethrowerAway) {
    loadLevel({{"cheatItems", {"flamethrower"}}});
    player().Shoot(true);
    f.script("1 key Delete down\n2 key Delete up");
    f.step();
    EXPECT_FALSE(player().shooting);
    EXPECT_EQ(playCount("holsterSound"), 1);
    EXPECT_EQ(spells(f), 1);
}

TEST_F(NewPlayerAttacksTest, FreezingStopsTheFlamethrowerWithoutTheHolsterStep) {
    loadLevel({{"cheatItems", {"flamethrower"}}});
    player().Shoot(true);
    player().Freeze(true);
    EXPECT_FALSE(player().shooting);
    EXPECT_EQ(playCount("holsterSound"), 0);
    // Releasing the button would stop the loop and clear the animator bool; Freeze clears the
    // shooting flag and leaves both as they were.
    EXPECT_TRUE(f.find("Flame")->getComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(animator().GetBool("shooting"));
}

struct PoundStartCase {
    float velocityY;
    float expected;
};
class PoundStartTest : public test::PlayerScene, public ::testing::WithParamInterface<PoundStartCase> {};

TEST_P(PoundStartTest, APoundHopsUnlessThePlayerIsRising) {
    loadLevel();
    player().velocity.y = GetParam().velocityY;
    f.engine().types().invoke(*f.find("Player"), "ActivatePound", {});
    // The hop replaces the speed instead of adding to it: -6 becomes 5, not -1.
    EXPECT_EQ(player().velocity.y, GetParam().expected);
    EXPECT_TRUE(player().pounding);
    EXPECT_FALSE(animator().GetBool("pounded"));
    EXPECT_EQ(playCount("poundActivation0") + playCount("poundActivation1"), 1);
}

// hurtLaunchPower.y is 10: a hop of 5.
INSTANTIATE_TEST_SUITE_P(Speeds, PoundStartTest,
                         ::testing::Values(PoundStartCase{8.0f, 8.0f}, PoundStartCase{0.0f, 5.0f},
                                           PoundStartCase{-6.0f, 5.0f}));

TEST_F(NewPlayerAttacksTest, APoundFreezesTimeForThreeRealSeconds) {
    loadLevel();
    player().ActivatePound();
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
    // 2.9 real seconds are 0.29 s of simulated time at scale 0.1; normal speed returns between
    // there and 0.31 s.
    f.stepSeconds(2.9f);
    EXPECT_FLOAT_EQ(timeScale(), 0.1f);
    f.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

TEST_F(NewPlayerAttacksTest, OnlyALandedPoundOnATargetEndsThePound) {
    loadLevel({}, json::array(), {0.0f, 3.0f});
    // Without this the hit below could be refused by the opening recovery window, and the
    // unchanged health would not prove the pound's immunity.
    waitOutRecovery();
    NewPlayer& p = player();
    p.ActivatePound();
    // Three of these seconds pass at a tenth of the speed, which leaves two at normal speed to
    // reach the ground.
    f.stepSeconds(5.0f);
    ASSERT_TRUE(p.grounded);
    EXPECT_TRUE(p.pounding) << "plain ground does not end a pound";
    p.GetHurt(1, 1);
    EXPECT_EQ(p.health, 3) << "immune while pounding";
    p.ActivatePound();
    EXPECT_EQ(playCount("poundActivation0") + playCount("poundActivation1"), 1);

    // A monster or a breakable calls PoundEffect when the pound lands on it.
    animator().SetTrigger("attack");
    p.PoundEffect();
    EXPECT_FALSE(p.pounding);
    EXPECT_FLOAT_EQ(p.velocity.y, 17.0f / 6.0f);
    EXPECT_TRUE(animator().GetBool("pounded"));
    EXPECT_FALSE(animator().GetTrigger("attack"));
    EXPECT_EQ(playCount("poundSound"), 1);
    EXPECT_EQ(rig().noise.frequencyGain, 200.0f);
    EXPECT_EQ(recovery().counter, 0.0f);
    // The counter is back at 0, but the window opens at its next tick; a hit before this step
    // would still count.
    f.step();
    p.GetHurt(1, 1);
    EXPECT_EQ(p.health, 3) << "the bounce opens a recovery window";

    p.PoundEffect();
    EXPECT_EQ(playCount("poundSound"), 1) << "without a pound it does nothing";
}

TEST_F(NewPlayerAttacksTest, PunchAndFlashEffects) {
    loadLevel();
    f.engine().types().invoke(*f.find("Player"), "PunchEffect", {});
    EXPECT_EQ(playCount("punchSound"), 1);
    EXPECT_EQ(plays("punchSound")[0].source, "GameManager");
    EXPECT_EQ(rig().noise.frequencyGain, 100.0f);
    EXPECT_TRUE(f.find("umbrellaFx")->getComponent<ParticleSystem>()->isPlaying);
    player().FlashEffect();
    EXPECT_TRUE(animator().GetTrigger("flash"));
}

}  // namespace
}  // namespace bm
