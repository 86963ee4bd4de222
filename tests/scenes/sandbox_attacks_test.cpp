/*
 * Plays the player's punch with its spell, the pound and the flamethrower through scripted input
 * in the Sandbox level, and checks the sounds, objects, animator states, time scale and ammunition
 * that follow. Each test first sets the player at rest on the floor, then notes the current frame
 * so that earlier sounds are not counted. Script lines are numbered from the next step, so the
 * number of steps taken before a check decides which inputs it has seen.
 */
#include "core/audio/audio_source.h"
#include "core/camera/camera_follow_rig.h"
#include "core/particles/particle_system.h"
#include "scenes/sandbox_fixture.h"

namespace bm {
namespace {

using test::SandboxTest;

class SandboxAttacksTest : public SandboxTest {
protected:
    float shake() { return f.find("CameraRig")->getComponent<CameraFollowRig>()->noise.frequencyGain; }
    // Counts by name over the whole object graph, skipping null entries and objects no longer
    // alive.
    int spells() {
        int n = 0;
        for (GameObject* o : f.engine().graph().objects()) n += o && o->alive() && o->name == "PlayerSpell";
        return n;
    }
};

TEST_F(SandboxAttacksTest, DeleteOnTheGroundCastsTheSpellAndPunchesOncePerRatePause) {
    standAt(-5.0f, kFloor);
    ParticleSystem& umbrella = *player().umbrellaParticles;
    const uint64_t from = frame();
    // The taps are nine frames apart, 0.15 s at 60 frames a second, well inside the 0.6 s pause.
    f.script("1 tap Delete\n10 tap Delete");
    // Stops on the frame the punch is first heard, because the shake checked next dies down with
    // time.
    ASSERT_TRUE(stepUntil([&] { return timesHeard("punch", from) == 1; }, 30));
    EXPECT_FLOAT_EQ(shake(), 100.0f);
    // Twenty more steps are sure to run past the second tap on frame 10.
    f.step(20);
    EXPECT_EQ(spells(), 1) << "the second press came within 0.6 s";
    EXPECT_EQ(timesHeard("fire_spell", from), 1);
    EXPECT_EQ(timesHeard("punch", from), 1) << "the punch clip's PunchEffect";
    EXPECT_EQ(heard("GameManager", from), (std::vector<std::string>{"punch"}));
    EXPECT_GT(umbrella.totalEmitted, 0);

    // Outlasts the 0.6 s pause. The counts still start at `from`, so the next punch brings them to
    // 2.
    f.stepSeconds(0.7f);
    f.script("1 tap Delete");
    f.step(30);
    EXPECT_EQ(timesHeard("fire_spell", from), 2);
    EXPECT_EQ(timesHeard("punch", from), 2);
    f.stepSeconds(1.0f);
    EXPECT_EQ(spells(), 0) << "a spell's effect plays out and leaves nothing behind";
}

TEST_F(SandboxAttacksTest, HoldingDownInAJumpLowersGravityAndDeleteStartsThePound) {
    standAt(-5.0f, kFloor);
    f.script("1 tap Space\n5 axis Vertical -1");
    // Down is pressed on frame 5: four steps end just before it, with the usual gravity, and two
    // more take it in.
    f.step(4);
    EXPECT_FLOAT_EQ(PhysicsObject::gravityModifier, 2.8f);
    f.step(2);
    EXPECT_FLOAT_EQ(PhysicsObject::gravityModifier, 1.0f);
    EXPECT_EQ(animator().GetInt("attackDirectionY"), -1);

    const uint64_t from = frame();
    f.script("1 tap Delete");
    ASSERT_TRUE(stepUntil([&] { return player().pounding; }, 10));
    EXPECT_EQ(animator().currentStateName(), "pound");
    EXPECT_FALSE(animator().GetBool("pounded"));
    // Either clip may play, so the sum is what must be one.
    EXPECT_EQ(timesHeard("pound_activate_1", from) + timesHeard("pound_activate_2", from), 1);
    EXPECT_FLOAT_EQ(f.engine().clock().timeScale(), 0.1f) << "the pound's freeze frame";
    // Still rising when the pound started, so no hop: the jump's own speed carries on.
    EXPECT_GT(player().velocity.y, 6.0f);

    // 0.3 s of simulated time at a tenth of the speed is 3 s of real time.
    f.stepSeconds(2.9f);
    // 2.9 s falls just short of the 3 s and the next 0.2 s passes it, which pins the end of the
    // freeze from both sides.
    EXPECT_FLOAT_EQ(f.engine().clock().timeScale(), 0.1f);
    f.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(f.engine().clock().timeScale(), 1.0f);

    // Landing on plain ground ends the pound: the landing clip calls PoundEffect, as a monster
    // or a breakable would, so the player is not left immune for the rest of the level.
    f.script("1 axis Vertical 0");
    const uint64_t landing = frame();
    ASSERT_TRUE(stepUntil([&] { return player().grounded; }, 120));
    f.step(10);
    EXPECT_FALSE(player().pounding);
    EXPECT_TRUE(animator().GetBool("pounded"));
    EXPECT_EQ(timesHeard("pound", landing), 1);
    EXPECT_FALSE(player().jumping) << "the landing clip ran";
    ASSERT_TRUE(stepUntil([&] { return player().grounded && animator().currentStateName() == "idle"; }, 120));
    // A hit inside the recovery window is ignored, which would look the same as lasting immunity
    // from the pound.
    waitOutRecovery();
    player().GetHurt(1, 1);
    EXPECT_EQ(player().health, 3) << "hurtable again after the landed pound's recovery window";
    EXPECT_EQ(logProblems(), "");
}

TEST_F(SandboxAttacksTest, TheFlamethrowerBurnsAmmunitionWhileTheSecondaryButtonHoldsIt) {
    standAt(-5.0f, kFloor);
    AudioSource& flame = *player().flameSoundSource;
    const uint64_t from = frame();
    f.script("1 button 1 down\n61 button 1 up");
    f.step(2);
    EXPECT_TRUE(player().shooting);
    EXPECT_TRUE(flame.isPlaying());
    EXPECT_EQ(heard("GameManager", from), (std::vector<std::string>{"equip"}));
    f.step(2);
    EXPECT_EQ(animator().currentStateName(), "shooting");
    // That makes 60 steps with the button held, one second, for about 20 units of ammunition.
    f.step(56);
    EXPECT_NEAR(player().ammo, 80.0f, 0.5f);
    EXPECT_NEAR(hud().ammoBarWidth, 0.8f, 0.01f);
    // The eased width trails the true one, so it must lie strictly between full and 0.8.
    EXPECT_LT(hud().ammoBarWidthEased, 1.0f);
    EXPECT_GT(hud().ammoBarWidthEased, 0.8f);
    EXPECT_FLOAT_EQ(hud().ammoBar->transform().localScale().x, hud().ammoBarWidthEased) << "the bar on screen";
    f.step(2);
    EXPECT_FALSE(player().shooting);
    EXPECT_FALSE(flame.isPlaying());
    EXPECT_EQ(heard("GameManager", from), (std::vector<std::string>{"equip", "holster"}));
    const float left = player().ammo;
    // At the rate above, 30 more frames of fire would cost about 10 units.
    f.step(30);
    EXPECT_FLOAT_EQ(player().ammo, left);
    EXPECT_NE(animator().currentStateName(), "shooting");
}

}  // namespace
}  // namespace bm
