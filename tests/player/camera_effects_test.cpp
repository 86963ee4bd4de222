/*
 * Checks how a shake sets the noise gain on the camera rig and how each frame then changes it.
 * After a shake the expected values follow gain * (1 + (length - 10) * simulated frame time), so a
 * length of 1 decays and one of 12 grows. The last part removes the rig and checks that hits,
 * punches and pounds still work and that the fault is not logged again and again.
 */
#include "player/camera_effects.h"

#include <gtest/gtest.h>

#include "player_scene.h"

namespace bm {
namespace {

using CameraEffectsTest = test::PlayerScene;

TEST_F(CameraEffectsTest, CreationRegistersWithThePlayerAndFollowsIt) {
    loadLevel();
    CameraEffects& effects = *f.find("CameraRig")->getComponent<CameraEffects>();
    EXPECT_EQ(player().cameraEffects.get(), &effects);
    EXPECT_EQ(effects.virtualCamera.get(), &rig());
    EXPECT_EQ(rig().target.get(), f.find("Player"));
}

TEST_F(CameraEffectsTest, TheAuthoredGainStaysUntilTheFirstShake) {
    loadLevel();
    rig().noise.frequencyGain = 3.0f;
    f.step(30);
    EXPECT_EQ(rig().noise.frequencyGain, 3.0f);
}

TEST_F(CameraEffectsTest, AShakeReplacesTheLastAndDecaysByNineTimesTheFrameTime) {
    loadLevel();
    CameraEffects& effects = *player().cameraEffects;
    effects.Shake(200.0f, 1.0f);
    f.step();
    // The first shake has already decayed for a frame; an exact 100 shows the second neither adds
    // to what is left nor keeps the larger gain.
    effects.Shake(100.0f, 1.0f);
    EXPECT_EQ(rig().noise.frequencyGain, 100.0f);
    f.setFrameTime(0.05f);
    f.step();
    EXPECT_NEAR(rig().noise.frequencyGain, 100.0f * (1.0f - 9.0f * 0.05f), 1e-3f);
    // Simulated time: at time scale 0.1 the decay is ten times slower.
    f.engine().clock().setTimeScale(0.1f);
    float before = rig().noise.frequencyGain;
    f.step();
    // The frame is 0.05 * 0.1 = 0.005 s of simulated time, so 55 becomes 55 * 0.955 = 52.525.
    EXPECT_NEAR(rig().noise.frequencyGain, before * (1.0f - 9.0f * 0.005f), 1e-3f);
}

TEST_F(CameraEffectsTest, AFrameLongerThanANinthOfASecondOvershootsPastZero) {
    loadLevel();
    player().cameraEffects->Shake(100.0f, 1.0f);
    f.setFrameTime(0.2f);
    f.step();
    // 9 * 0.2 = 1.8, so the gain goes from 100 to -80; it is not clamped at zero.
    EXPECT_NEAR(rig().noise.frequencyGain, 100.0f * (1.0f - 1.8f), 1e-3f);
}

TEST_F(CameraEffectsTest, ALengthAboveTenMakesTheShakeGrow) {
    loadLevel();
    player().cameraEffects->Shake(10.0f, 12.0f);
    f.setFrameTime(0.1f);
    f.step();
    EXPECT_NEAR(rig().noise.frequencyGain, 10.0f * (1.0f + 0.2f), 1e-4f);
}

TEST_F(CameraEffectsTest, WithoutARigTheFaultIsReportedOnceAtCreation) {
    loadLevel();
    // Drops the level's own lines so that the count covers BareRig alone; thirty frames would
    // expose a fault repeated every frame.
    f.log().clear();
    f.load(R"({"objects": [{"name": "BareRig", "components": [{"type": "CameraEffects"}]}]})");
    f.step(30);
    int errors = 0;
    for (const Log::Entry& e : f.log().entries()) errors += e.level == LogLevel::Error ? 1 : 0;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(f.log().contains("CameraFollowRig"));
    EXPECT_TRUE(f.log().contains("BareRig"));
}

// A level whose camera cannot shake, either with no CameraEffects at all or with one on an
// object without a rig: hits, punches and pounds still do all the rest, and the fault is
// reported once.
struct NoShakeCase {
    const char* what;
    bool bareEffects;  // a CameraEffects without a rig registers with the player
};
class NoShakeTest : public test::PlayerScene, public ::testing::WithParamInterface<NoShakeCase> {};

TEST_P(NoShakeTest, WithoutARigShakingDoesNothingAndTheRestOfTheHitRuns) {
    loadLevel();
    f.engine().destroy(*f.find("CameraRig"));
    if (GetParam().bareEffects)
        f.load(R"({"objects": [{"name": "BareRig", "components": [{"type": "CameraEffects"}]}]})");
    f.step();
    waitOutRecovery();
    // A bare CameraEffects has reported its fault by now, so clearing here makes the expected
    // count 0 for it; with no component the one line comes from the shakes below.
    f.log().clear();
    NewPlayer& p = player();
    for (int hit = 0; hit < 2; ++hit) {
        p.GetHurt(1, 1);
        // Outlasts the recovery window of about a second, so the second hit counts: 3 - 1 - 1 = 1.
        f.stepSeconds(1.2f);
    }
    EXPECT_EQ(p.health, 1) << "both hits were applied";
    EXPECT_EQ(playCount("hurtVoice1"), 1);
    f.engine().types().invoke(*f.find("Player"), "PunchEffect", {});
    EXPECT_EQ(playCount("punchSound"), 1);
    p.ActivatePound();
    p.PoundEffect();
    EXPECT_FALSE(p.pounding) << "a landed pound ends";
    EXPECT_EQ(recovery().counter, 0.0f);
    f.engine().types().invoke(*f.find("Player"), "ScreenShake", 50.0f);
    int lines = 0;
    for (const Log::Entry& e : f.log().entries()) lines += e.level != LogLevel::Info;
    EXPECT_EQ(lines, GetParam().bareEffects ? 0 : 1) << GetParam().what << ": reported once, at creation or now";
}

INSTANTIATE_TEST_SUITE_P(Levels, NoShakeTest,
                         ::testing::Values(NoShakeCase{"no CameraEffects", false},
                                           NoShakeCase{"CameraEffects without a rig", true}));

}  // namespace
}  // namespace bm
