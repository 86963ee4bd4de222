#include "core/camera/camera_follow_rig.h"
#include "core/particles/particle_system.h"
#include "core/ui/image.h"
#include "scenes/sandbox_fixture.h"

namespace bm {
namespace {

using test::SandboxTest;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

class SandboxHealthTest : public SandboxTest {
protected:
    int redHearts() {
        int red = 0;
        for (auto& heart : hud().hearts) red += heart->color == kRed;
        return red;
    }
    float shake() { return f.find("CameraRig")->getComponent<CameraFollowRig>()->noise.frequencyGain; }
    // How opaque the full-screen cover is: 0 clear, 1 black.
    float coverAlpha() { return f.find("Cover")->getComponent<Image>()->color.a; }
    // Takes one hit after the recovery window of the last has closed.
    void hitAfterRecovery() {
        waitOutRecovery();
        player().GetHurt(1, 1);
    }
    // A death from a hit taken at 0 health; returns at the start of the death routine.
    void dieFromAHit() {
        waitOutRecovery();
        player().health = 0;
        player().GetHurt(-1, 1);
        ASSERT_TRUE(player().dead);
    }
};

TEST_F(SandboxHealthTest, TheFirstSecondOfTheLevelIgnoresHits) {
    player().GetHurt(1, 1);
    EXPECT_EQ(player().health, 4);
    EXPECT_EQ(timesHeard("hurt"), 0);
}

TEST_F(SandboxHealthTest, AHitCostsAHeartWithItsSoundsShakeBounceAndFlashes) {
    standAt(-5.0f, kFloor);
    f.step();
    EXPECT_EQ(redHearts(), 4);
    waitOutRecovery();
    const uint64_t from = frame();
    player().GetHurt(1, 1);
    EXPECT_EQ(player().health, 3);
    EXPECT_FLOAT_EQ(player().velocity.y, 12.0f);
    EXPECT_FLOAT_EQ(f.engine().clock().timeScale(), 0.1f) << "the freeze frame";
    EXPECT_FLOAT_EQ(shake(), 100.0f);
    EXPECT_EQ(heard("GameManager", from), (std::vector<std::string>{"hurt", "hurt_voice_1"}));
    f.step();
    EXPECT_EQ(redHearts(), 3);
    EXPECT_EQ(hud().hearts[3]->color, kWhite);
    EXPECT_EQ(hudAnimator().currentStateName(), "hurt");
    EXPECT_EQ(animator().currentStateName(), "hurt");
    // The recovery counter has ticked: a hit now is ignored.
    player().GetHurt(1, 1);
    EXPECT_EQ(player().health, 3);
    EXPECT_EQ(timesHeard("hurt", from), 1);
    // 0.007 s of simulated time at a tenth of the speed (0.07 s): back to normal within 5 frames.
    f.step(5);
    EXPECT_FLOAT_EQ(f.engine().clock().timeScale(), 1.0f);
    f.stepSeconds(0.5f);
    EXPECT_LT(shake(), 5.0f) << "the shake dies down";

    // The voices take turns, and the hearts follow each hit.
    hitAfterRecovery();
    hitAfterRecovery();
    f.step();
    EXPECT_EQ(redHearts(), 1);
    EXPECT_EQ(heard("GameManager", from),
              (std::vector<std::string>{"hurt", "hurt_voice_1", "hurt", "hurt_voice_2", "hurt", "hurt_voice_3"}));
    hitAfterRecovery();
    f.step();
    EXPECT_EQ(player().health, 0);
    EXPECT_FALSE(player().dead) << "the hit that takes the last heart leaves the player alive";
    EXPECT_EQ(redHearts(), 0);
    EXPECT_EQ(timesHeard("hurt_voice_1", from), 2);
}

TEST_F(SandboxHealthTest, TwoHitsBeforeTheRecoveryCounterTicksBothCount) {
    waitOutRecovery();
    player().GetHurt(1, 1);
    player().GetHurt(1, 2);
    EXPECT_EQ(player().health, 1);
    f.step();
    EXPECT_EQ(redHearts(), 1);
}

TEST_F(SandboxHealthTest, DyingCoversTheScreenAndRestartsTheLevelWithAFreshPlayer) {
    standAt(-5.0f, kFloor);
    player().coins = 3;
    f.stepSeconds(2.0f);  // the HUD stores the coins as it counts them up
    ASSERT_EQ(store().getInt("NumberOfCoins", 0), 3);
    Ref<NewPlayer> before = NewPlayer::Instance(f.engine());
    const uint64_t from = frame();
    dieFromAHit();
    EXPECT_TRUE(player().frozen);
    EXPECT_EQ(player().health, 0) << "the killing hit takes nothing more";
    EXPECT_EQ(heard("GameManager", from), (std::vector<std::string>{"hurt", "hurt_voice_1", "death"}));
    EXPECT_FLOAT_EQ(f.engine().clock().timeScale(), 0.6f);
    f.step(3);
    // The hurt freeze frame ends 0.007 s into the death wait and sets the time scale back to 1.
    EXPECT_FLOAT_EQ(f.engine().clock().timeScale(), 1.0f);
    EXPECT_EQ(animator().currentStateName(), "dead");
    EXPECT_TRUE(animator().GetBool("dead"));
    EXPECT_GT(player().deathParticles->totalEmitted, 0);

    // Five seconds later the HUD covers the screen; its clip's ResetScene reloads the level.
    f.stepSeconds(4.9f);
    EXPECT_TRUE(before);
    EXPECT_NE(hudAnimator().currentStateName(), "cover");
    ASSERT_TRUE(stepUntil([&] { return hudAnimator().currentStateName() == "cover"; }, 30));
    EXPECT_EQ(hud().loadSceneName, "Sandbox");
    ASSERT_TRUE(stepUntil([&] { return !before; }, 60));
    EXPECT_EQ(f.engine().scenes().activeSceneName(), "Sandbox");
    f.step();
    EXPECT_FALSE(player().dead);
    EXPECT_FALSE(player().frozen);
    EXPECT_EQ(player().health, 4);
    EXPECT_EQ(player().coins, 3) << "read back from the store";
    EXPECT_NEAR(position().x, 0.0f, 0.01f);
    EXPECT_EQ(animator().currentStateName() == "dead", false);
    EXPECT_TRUE(GameManager::Instance(f.engine())->holds("flamethrower"));
    EXPECT_EQ(GameManager::Instance(f.engine())->inventory.size(), 1u) << "a new inventory with the start-up items";
    EXPECT_EQ(logProblems(), "");
}

TEST_F(SandboxHealthTest, WithTheCheckpointItemDeathRevivesInPlaceAndTheCoverGivesTheControlsBack) {
    standAt(-5.0f, kFloor);
    GameManager::Instance(f.engine())->GetInventoryItem("reachedCheckpoint", nullptr);
    Ref<NewPlayer> before = NewPlayer::Instance(f.engine());
    dieFromAHit();
    f.stepSeconds(5.0f);
    ASSERT_TRUE(stepUntil([&] { return !player().dead; }, 60));
    // The cover clip ends in ResetScene: the player comes back behind a fully covered screen.
    EXPECT_EQ(hudAnimator().currentStateName(), "cover");
    EXPECT_GE(hudAnimator().normalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(coverAlpha(), 1.0f);
    EXPECT_EQ(NewPlayer::Instance(f.engine()).get(), before.get()) << "the same player, not a reloaded one";
    EXPECT_EQ(player().health, 4);
    EXPECT_TRUE(player().frozen);
    EXPECT_NEAR(position().x, -5.0f, 0.01f);
    EXPECT_TRUE(GameManager::Instance(f.engine())->holds("reachedCheckpoint"));
    EXPECT_FALSE(f.engine().scenes().changePending());

    // The uncover clip that follows releases the player and clears the dead pose at its end.
    ASSERT_TRUE(stepUntil([&] { return !player().frozen; }, 60));
    EXPECT_FLOAT_EQ(coverAlpha(), 0.0f) << "uncovered by then";
    f.step();
    EXPECT_FALSE(animator().GetBool("dead"));
    EXPECT_NE(animator().currentStateName(), "dead");
    // The killing hit's "hurt" trigger waited through the death pose; it plays now, then idles.
    f.stepSeconds(0.7f);
    EXPECT_EQ(animator().currentStateName(), "idle");
    f.script("1 axis Horizontal 1");
    f.stepSeconds(0.5f);
    EXPECT_GT(position().x, -2.0f);
    EXPECT_EQ(logProblems(), "");
}

}  // namespace
}  // namespace bm
