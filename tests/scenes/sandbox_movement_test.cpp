/*
 * Moves the player around the Sandbox level with scripted input and compares positions and speeds
 * with the level's known floor, ledge, platform and walls. Each test places the player with
 * `standAt`, scripts the axis or the jump key, then steps a fixed number of frames or until a
 * condition holds. Several of those conditions also record a highest or lowest point as they are
 * polled, so they have to run on each frame. Expected heights come from the player's centre, which
 * stands `kStandOffset` above the surface.
 */
#include <algorithm>

#include "scenes/sandbox_fixture.h"

namespace bm {
namespace {

using test::SandboxTest;

TEST_F(SandboxTest, RunsBothWaysAtFullSpeedTurningAndSteppingOnTheGrass) {
    standAt(0.0f, kFloor);
    const float startX = position().x;
    const uint64_t from = frame();
    // Right on frames 1 to 60, left on 61 to 120, then no input; the step counts below follow
    // these bounds.
    f.script("1 axis Horizontal 1\n61 axis Horizontal -1\n121 axis Horizontal 0");
    f.step(60);
    // 60 frames are one second at 7 units a second. A single 0.02 s step moves 0.14, so the
    // tolerance allows for one step more or less.
    EXPECT_NEAR(position().x, startX + 7.0f, 0.2f);
    EXPECT_FLOAT_EQ(player().velocity.x, 7.0f);
    EXPECT_FLOAT_EQ(animator().GetFloat("velocityX"), 1.0f);
    EXPECT_EQ(animator().GetInt("moveDirection"), 1);
    EXPECT_EQ(animator().currentStateName(), "run");
    EXPECT_TRUE(player().facingRight);
    // The footsteps of the run clip, on the level's grass, at a tenth of full volume.
    int steps = 0;
    // Reads the played list directly, since `heard` gives only clip names and the source and
    // volume matter here too.
    for (auto& p : f.engine().system<AudioSystem>()->played())
        if (p.frame >= from && p.clip == "step_grass") {
            ++steps;
            EXPECT_EQ(p.source, "Player");
            EXPECT_FLOAT_EQ(p.volume, 0.1f);
        }
    // Also proves that the checks inside the loop ran at all.
    EXPECT_GE(steps, 3);

    f.step(60);
    // Two legs can each be a step off, 0.28 together, hence the wider tolerance.
    EXPECT_NEAR(position().x, startX, 0.3f);
    EXPECT_FALSE(player().facingRight);
    EXPECT_FLOAT_EQ(player().transform().rotationY(), 180.0f) << "turned by a half turn, not a negative scale";
    EXPECT_EQ(player().transform().localScale(), (Vec2{1.0f, 1.0f}));

    // No input: it stops at once and keeps facing left.
    f.step(3);
    EXPECT_FLOAT_EQ(player().velocity.x, 0.0f);
    f.step(10);
    EXPECT_EQ(animator().currentStateName(), "idle");
    EXPECT_FALSE(player().facingRight);
}

TEST_F(SandboxTest, JumpsOnceUntilTheLandingClipLetsItJumpAgain) {
    standAt(-5.0f, kFloor);
    const float startY = position().y;
    const uint64_t from = frame();
    // The rise lasts 17 / (9.81 × 2.8) = 0.62 s, about 37 frames, so the second tap on frame 20
    // comes in mid-air.
    f.script("1 tap Space\n20 tap Space");
    f.step();
    EXPECT_FLOAT_EQ(player().velocity.y, 17.0f);
    EXPECT_TRUE(player().jumping);
    EXPECT_EQ(heard("GameManager", from), (std::vector<std::string>{"jump"}));
    // The step sound (silent without run input) and the take-off puff's sound on the player's own source.
    EXPECT_EQ(heard("Player", from), (std::vector<std::string>{"step_grass", "land"}));

    float apex = startY;
    bool landed = stepUntil(
        [&] {
            // `stepUntil` calls this before each step, so the apex is sampled frame by frame. The
            // five-frame delay keeps a grounded state around take-off from passing for the
            // landing.
            apex = std::max(apex, position().y);
            return frame() > from + 5 && player().grounded;
        },
        120);
    ASSERT_TRUE(landed);
    // 17² / (2 × 9.81 × 2.8) = 5.26 in continuous time; the 0.02 s steps come a little short.
    EXPECT_NEAR(apex - startY, 5.2f, 0.2f);
    EXPECT_EQ(timesHeard("jump", from), 1) << "Space in the air did nothing";
    f.step(2);
    EXPECT_EQ(animator().currentStateName(), "land");
    EXPECT_FALSE(player().jumping) << "the landing clip called LandEffect";
    // One from the take-off puff and one from the landing.
    EXPECT_EQ(timesHeard("land", from), 2);
    EXPECT_NEAR(position().y, startY, 0.001f);

    // Works again because `jumping` has been cleared; the tap in the air found it still set.
    f.script("1 tap Space");
    f.step();
    EXPECT_FLOAT_EQ(player().velocity.y, 17.0f);
    EXPECT_EQ(timesHeard("jump", from), 2);
}

TEST_F(SandboxTest, WalkingOffTheLedgeStillJumpsWithinTheFallForgiveness) {
    struct Case {
        int framesAfterLeaving;
        bool jumps;
    };
    // The fall from the ledge lasts about 0.38 s (22 frames): every case is still in the air.
    for (Case c : {Case{1, true}, Case{6, true}, Case{10, true}, Case{15, false}, Case{20, false}}) {
        // Reloads for each case, so that no jump or fall state carries over from the one before.
        // The cases place the end of the forgiveness between 10 frames (0.17 s) and 15 (0.25 s).
        SCOPED_TRACE(c.framesAfterLeaving);
        loadSandbox();
        standAt(kLedgeEnd - 1.5f, kLedgeTop);
        f.script("1 axis Horizontal 1");
        ASSERT_TRUE(stepUntil([&] { return !player().grounded; }, 60));
        EXPECT_GT(position().x, kLedgeEnd);
        // Let go, so the fall goes straight down, clear of the jump pad further on.
        f.script("1 axis Horizontal 0");
        const uint64_t from = frame();
        // Stops one frame early so the press falls on the wanted frame: for 10, nine steps pass
        // and the tenth sees the key go down.
        f.step(c.framesAfterLeaving - 1);
        f.script("1 key Space down");
        f.step();
        EXPECT_EQ(player().jumping, c.jumps);
        EXPECT_EQ(timesHeard("jump", from), c.jumps ? 1 : 0);
        // The late jump replaces the falling speed with the full jump speed instead of adding to
        // it.
        if (c.jumps) EXPECT_FLOAT_EQ(player().velocity.y, 17.0f);
        else EXPECT_LT(player().velocity.y, 0.0f);
        f.script("1 key Space up");
        f.step();
    }
}

TEST_F(SandboxTest, JumpsUpThroughTheOneWayPlatformAndLandsOnIt) {
    standAt(6.5f, kFloor);
    f.script("1 tap Space");
    float highest = 0.0f;
    ASSERT_TRUE(stepUntil(
        [&] {
            // The height test tells the platform from the floor: standing on the floor the centre
            // is at 0.76, on the platform at 3.76.
            highest = std::max(highest, position().y);
            return player().grounded && position().y > kPlatformTop;
        },
        120));
    EXPECT_GT(highest, kPlatformTop + kStandOffset) << "it rose through the platform";
    EXPECT_NEAR(position().y, kPlatformTop + kStandOffset, 0.001f);
    // Half a second more shows that the one-way platform goes on holding the player.
    f.step(30);
    EXPECT_NEAR(position().y, kPlatformTop + kStandOffset, 0.001f);
    EXPECT_TRUE(animator().GetBool("grounded"));
    EXPECT_FALSE(player().jumping);

    // Running off its end drops back to the floor.
    f.script("1 axis Horizontal 1");
    // The player is grounded from the start, so only the height bound makes this wait for the
    // floor.
    ASSERT_TRUE(stepUntil([&] { return player().grounded && position().y < 1.0f; }, 120));
    EXPECT_NEAR(position().y, kFloor + kStandOffset, 0.001f);
}

TEST_F(SandboxTest, TheJumpPadBouncesAtOneAndAHalfTimesTheJumpAndRelaxesASecondLater) {
    standAt(24.0f, kFloor);
    Animator& pad = *f.find("JumpPad")->getComponent<Animator>();
    const uint64_t from = frame();
    f.script("1 axis Horizontal 1");
    // A plain jump gives 17, so a speed over 20 can only come from the pad.
    ASSERT_TRUE(stepUntil([&] { return player().velocity.y > 20.0f; }, 90));
    EXPECT_FLOAT_EQ(player().velocity.y, 25.5f);
    EXPECT_TRUE(pad.GetBool("sponge"));
    EXPECT_FALSE(animator().GetBool("pounded"));
    EXPECT_EQ(timesHeard("sponge_jump", from), 1);
    EXPECT_EQ(heard("GameManager", from), (std::vector<std::string>{"sponge_jump", "jump"}));
    const float startY = position().y;
    float apex = startY;
    // The rise takes 25.5 / 27.5 = 0.93 s, so these frames cover nearly all of it while staying
    // inside the pad's one second. The 0.2 s that follows passes that second.
    for (int i = 0; i < 54; ++i) {  // 0.9 s
        f.step();
        apex = std::max(apex, position().y);
    }
    EXPECT_TRUE(pad.GetBool("sponge"));
    EXPECT_EQ(pad.currentStateName(), "bounce");
    f.stepSeconds(0.2f);
    EXPECT_FALSE(pad.GetBool("sponge"));
    // 25.5² / (2 × 27.5) = 11.8: more than twice a plain jump.
    EXPECT_GT(apex - startY, 10.0f);
}

TEST_F(SandboxTest, WallsStopTheRunAShellShortOfTheirFace) {
    standAt(kWallLeft - 1.2f, kFloor);
    f.script("1 axis Horizontal 1");
    f.stepSeconds(1.0f);
    // The centre stops half a width plus a 0.01 gap from the face: 30 - 0.35 - 0.01 = 29.64.
    EXPECT_NEAR(position().x, kWallLeft - kPlayerHalfWidth - 0.01f, 0.002f);
    EXPECT_FLOAT_EQ(player().velocity.x, 0.0f);
    EXPECT_NEAR(position().y, kFloor + kStandOffset, 0.001f);

    standAt(-8.0f, kFloor);
    f.script("1 axis Horizontal -1");
    f.stepSeconds(1.0f);
    EXPECT_NEAR(position().x, -10.0f + kPlayerHalfWidth + 0.01f, 0.002f);
}

TEST_F(SandboxTest, RunsUpTheSlopeOntoTheLedge) {
    standAt(11.0f, kFloor);
    f.script("1 axis Horizontal 1");
    float lowestOnSlope = 10.0f;
    bool sawSlope = false;
    ASSERT_TRUE(stepUntil(
        [&] {
            // At full speed the player moves about 0.12 a frame, so this one-unit window gets
            // around eight samples.
            if (position().x > 14.5f && position().x < 15.5f) {
                sawSlope = true;
                lowestOnSlope = std::min(lowestOnSlope, position().y);
            }
            return position().x > 17.0f && player().grounded;
        },
        120));
    // Without a sample `lowestOnSlope` would keep its starting 10 and the height check below would
    // pass for nothing.
    EXPECT_TRUE(sawSlope);
    EXPECT_GT(lowestOnSlope, kFloor + kStandOffset) << "it climbed while on the slope";
    EXPECT_NEAR(position().y, kLedgeTop + kStandOffset, 0.001f);
}

}  // namespace
}  // namespace bm
