/*
 * Checks where the follow rig puts its object each frame: on the target plus offset, eased by
 * damping, held back by a deadzone, clamped to bounds, and then displaced by a shake. Most tests
 * set damping to zero so that the follow is immediate and the position can be compared exactly.
 * The follow position and the shake offset are also read separately, to show that the shake is
 * added on top and does not feed back into the follow.
 */
#include "core/camera/camera_follow_rig.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/camera/camera.h"
#include "core/settings/user_settings_system.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

class CameraFollowRigTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    GameObject& player = f.object("Player");
    GameObject& cam = f.object("Rig");
    CameraFollowRig& rig = cam.addComponent<CameraFollowRig>();
    void SetUp() override { rig.target = &player; }
};

TEST_F(CameraFollowRigTest, TheFirstFrameWithATargetPlacesTheRigOnIt) {
    cam.transform().setPosition({-50, 20});
    player.transform().setPosition({3, 4});
    rig.offset = {0, 1};
    f.step();
    EXPECT_EQ(cam.transform().position(), (Vec2{3, 5}));
}

TEST_F(CameraFollowRigTest, DampingLeavesOnePercentAfterTheDampingTimeAtAnyFrameRate) {
    for (float frame : {1.0f / 60.0f, 1.0f / 20.0f, 0.25f}) {
        SCOPED_TRACE(frame);
        test::SceneFixture local;
        GameObject& target = local.object("Player");
        GameObject& o = local.object("Rig");
        auto& r = o.addComponent<CameraFollowRig>();
        r.target = &target;
        // After t seconds 0.01^(t / damping) of the distance is left: 0.01^(1/2) = 0.1 on x and
        // 0.01^(1/0.5) = 0.0001 on y. The exponents of successive frames add up, so the frame
        // length drops out.
        r.damping = {2, 0.5f};
        local.setFrameTime(frame);
        // Uses up the first-frame placement at the origin; without it the rig would jump straight
        // to the target's new place and no damping would be seen.
        local.step();
        target.transform().setPosition({10, 10});
        local.stepSeconds(1.0f);
        // x after half its damping time: 10 % left; y after two of its damping times: 0.01 %.
        EXPECT_NEAR(o.transform().position().x, 9.0f, 1e-3f);
        EXPECT_NEAR(o.transform().position().y, 9.999f, 1e-3f);
        local.stepSeconds(10.0f);
        EXPECT_NEAR(o.transform().position().x, 10.0f, 1e-4f) << "converges";
    }
}

TEST_F(CameraFollowRigTest, NoDampingFollowsAtOnceAndADeadzoneAbsorbsSmallMoves) {
    rig.damping = {0, 0};
    rig.deadzone = {4, 2};
    f.step();
    struct Case {
        Vec2 target, camera;
    } steps[] = {
        {{1.5f, 0.5f}, {0, 0}},  // inside the 4 x 2 box
        {{5, 0}, {3, 0}},        // past the right edge: pulled so the target sits on it
        {{5, -3}, {3, -2}},      // below
        {{2, -2}, {3, -2}},      // back inside
    };
    // The order matters, since each case starts from where the last left the camera. The box
    // reaches 2 and 1 units from its centre: a target at x = 5 pulls the camera to 5 - 2 = 3, and
    // one at y = -3 pulls it to -3 + 1 = -2.
    for (const Case& s : steps) {
        player.transform().setPosition(s.target);
        f.step();
        EXPECT_EQ(cam.transform().position(), s.camera);
    }
}

TEST_F(CameraFollowRigTest, BoundsKeepTheViewInsideTheLevel) {
    // The view is 10 units high and 1200/575 times that wide: half of it is 10.43 by 5.
    Camera& camera = cam.addComponent<Camera>();
    const Vec2 half = camera.viewSize() * 0.5f;
    rig.damping = {0, 0};
    rig.useBounds = true;
    rig.boundsMin = {0, -2};
    rig.boundsMax = {100, 20};
    struct Case {
        const char* what;
        Vec2 target, camera;
    } steps[] = {
        {"inside", {50, 8}, {50, 8}},
        {"past the left end", {-30, 8}, {half.x, 8}},
        {"past the right end", {140, 8}, {100 - half.x, 8}},
        {"below the bottom", {50, -10}, {50, -2 + half.y}},
        {"above the top", {50, 40}, {50, 20 - half.y}},
    };
    // The camera's centre may go from boundsMin + half to boundsMax - half: about 10.43 to 89.57
    // across and 3 to 15 up.
    for (const Case& c : steps) {
        SCOPED_TRACE(c.what);
        player.transform().setPosition(c.target);
        f.step();
        EXPECT_NEAR(cam.transform().position().x, c.camera.x, 1e-4f);
        EXPECT_NEAR(cam.transform().position().y, c.camera.y, 1e-4f);
    }
    // A level narrower than the view: the view is centred on it.
    rig.boundsMax = {12, 20};
    // A width of 12 is less than the view's 20.87, so the two limits cross and the middle, 6, is
    // used instead.
    f.step();
    EXPECT_NEAR(cam.transform().position().x, 6.0f, 1e-4f);
    rig.useBounds = false;
    player.transform().setPosition({-30, 8});
    f.step();
    EXPECT_EQ(cam.transform().position(), (Vec2{-30, 8})) << "no bounds unless asked";
}

TEST_F(CameraFollowRigTest, GainZeroMeansNoShake) {
    struct Case {
        float amplitudeGain, frequencyGain;
    } cases[] = {{1, 0}, {0, 100}, {0, 0}};
    // With no damping and no offset, the camera must equal the target exactly, so even a tiny
    // shake fails the comparison. One gain at zero is enough, whatever the other is.
    rig.damping = {0, 0};
    rig.noise.amplitude = 0.5f;
    for (const Case& c : cases) {
        rig.noise.amplitudeGain = c.amplitudeGain;
        rig.noise.frequencyGain = c.frequencyGain;
        for (int i = 0; i < 30; ++i) {
            player.transform().setPosition({static_cast<float>(i), 2});
            f.step();
            ASSERT_EQ(cam.transform().position(), (Vec2{static_cast<float>(i), 2})) << i;
        }
    }
}

TEST_F(CameraFollowRigTest, AShakeWobblesWithinItsAmplitudeAndDiesWithItsGain) {
    rig.damping = {0, 0};
    rig.noise.amplitude = 0.5f;
    rig.noise.amplitudeGain = 2.0f;
    rig.noise.frequencyGain = 100.0f;
    f.step();
    float largest = 0;
    int moved = 0;
    Vec2 last = rig.shakeOffset();
    for (int i = 0; i < 60; ++i) {
        f.step();
        Vec2 off = cam.transform().position() - player.transform().position();
        EXPECT_EQ(off, rig.shakeOffset());
        // Taken per axis, because the limit of 0.5 × 2 = 1 holds for x and y separately and the
        // length of a diagonal offset may exceed it.
        largest = std::max({largest, std::fabs(off.x), std::fabs(off.y)});
        if (!(off == last)) ++moved;
        last = off;
    }
    EXPECT_LE(largest, 1.0f + 1e-5f) << "amplitude × gain";
    EXPECT_GT(largest, 0.3f);
    EXPECT_EQ(moved, 60);
    EXPECT_EQ(rig.followPosition(), player.transform().position()) << "the shake never leaks into the follow";
    // A small gain shakes less; gain 0 puts the camera back at once.
    rig.noise.frequencyGain = 0.05f;
    f.step();
    // A frequency gain this small also shrinks the offset, to 0.05 of the amplitude on each axis;
    // the 1.5 covers the diagonal's factor of 1.42.
    EXPECT_LE(rig.shakeOffset().magnitude(), 0.05f * 1.0f * 1.5f);
    rig.noise.frequencyGain = 0.0f;
    f.step();
    EXPECT_EQ(cam.transform().position(), player.transform().position());
}

TEST_F(CameraFollowRigTest, TheShakeIsTheSameOnEveryRun) {
    auto run = [] {
        test::SceneFixture local;
        GameObject& o = local.object("Rig");
        auto& r = o.addComponent<CameraFollowRig>();
        r.noise.frequencyGain = 37.0f;
        std::vector<Vec2> path;
        for (int i = 0; i < 20; ++i) {
            local.step();
            path.push_back(o.transform().position());
        }
        return path;
    };
    // The two runs use separate engines and are compared exactly, so nothing may carry over from
    // the first to the second.
    EXPECT_EQ(run(), run());
}

TEST_F(CameraFollowRigTest, NoiseLoadsFromContentAndShowsInTheDump) {
    auto roots =
        f.load(R"({"objects": [{"id": "t", "name": "T"}, {"name": "Cam", "components": [{"type": "CameraFollowRig",
        "fields": {"target": {"ref": "t"}, "damping": [0.5, 1], "noise": {"amplitudeGain": 0.3, "frequencyGain": 2}}}]}]})");
    auto& r = *roots[1]->getComponent<CameraFollowRig>();
    EXPECT_FLOAT_EQ(r.noise.amplitudeGain, 0.3f);
    EXPECT_FLOAT_EQ(r.noise.frequency, 1.0f) << "keys left out keep their defaults";
    EXPECT_EQ(f.field(r, "noise")["frequencyGain"], 2.0);
    // An unknown key inside the noise is an error, so a misspelt gain is not silently ignored.
    EXPECT_THROW(f.load(R"({"objects": [{"name": "C", "components": [{"type": "CameraFollowRig",
        "fields": {"noise": {"gain": 1}}}]}]})"),
                 LoadError);
}

TEST_F(CameraFollowRigTest, WithoutATargetTheCameraStaysWhereOthersPutIt) {
    rig.target = nullptr;
    cam.transform().setPosition({4, 4});
    f.step();
    EXPECT_EQ(cam.transform().position(), (Vec2{4, 4}));
    // A second place shows that the rig does not hold on to the first one.
    cam.transform().setPosition({-1, 2});
    f.step();
    EXPECT_EQ(cam.transform().position(), (Vec2{-1, 2}));
}

TEST_F(CameraFollowRigTest, TimeScaleZeroHoldsTheCamera) {
    rig.damping = {1, 1};
    f.step();
    player.transform().setPosition({5, 0});
    f.engine().clock().setTimeScale(0.0f);
    // Ten frames of zero length leave 0.01^0 = 1, the whole distance, so the rig does not start
    // towards the target.
    f.step(10);
    EXPECT_EQ(cam.transform().position(), (Vec2{0, 0}));
}

TEST_F(CameraFollowRigTest, ThePlayersShakeSettingScalesTheShownShakeNotTheNoiseGains) {
    rig.noise = {1.0f, 1.0f, 0.5f, 3.0f};
    test::SceneFixture full;
    GameObject& target = full.object("Player");
    auto& reference = full.object("Rig").addComponent<CameraFollowRig>();
    reference.target = &target;
    reference.noise = rig.noise;
    f.engine().system<UserSettingsSystem>()->setScreenShake(40);
    // Both rigs are stepped together and have the same noise, so their shakes stay in phase and
    // differ only by the setting's factor, 40 / 100.
    for (int i = 0; i < 20; ++i) {
        f.step();
        full.step();
        EXPECT_NEAR(rig.shakeOffset().x, 0.4f * reference.shakeOffset().x, 1e-5f);
        EXPECT_NEAR(rig.shakeOffset().y, 0.4f * reference.shakeOffset().y, 1e-5f);
    }
    // Guards against a reference that does not shake, for which the comparisons above would hold
    // as 0 = 0.4 × 0.
    EXPECT_GT(std::fabs(reference.shakeOffset().x) + std::fabs(reference.shakeOffset().y), 0.01f);
    EXPECT_FLOAT_EQ(rig.noise.frequencyGain, 1.0f);
    f.engine().system<UserSettingsSystem>()->setScreenShake(0);
    f.step();
    EXPECT_EQ(rig.shakeOffset(), (Vec2{}));
    EXPECT_EQ(cam.transform().position(), rig.followPosition());
}

}  // namespace
}  // namespace bm
