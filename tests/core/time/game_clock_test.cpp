#include <gtest/gtest.h>

#include <cmath>

#include "core/time/game_clock.h"

namespace bm {
namespace {

int stepsOf(GameClock& clock) {
    int steps = 0;
    while (clock.fixedStepDue()) {
        clock.takeFixedStep();
        ++steps;
    }
    return steps;
}

TEST(GameClockTest, FixedStepsNeverDriftOverALongRunOfSixtiethFrames) {
    GameClock clock;
    int steps = 0;
    for (int i = 0; i < 60 * 120; ++i) {
        clock.beginFrame(1.0f / 60.0f);
        steps += stepsOf(clock);
    }
    // Two minutes at 50 steps per second; the last step lands exactly on the last frame.
    EXPECT_EQ(steps, 6000);
    EXPECT_NEAR(clock.time(), 120.0, 1e-3);
    EXPECT_EQ(clock.frameCount(), 7200u);
}

TEST(GameClockTest, TimeInsideAStepIsThatStepsTimeAndDeltaTheFixedStep) {
    GameClock clock;
    clock.beginFrame(0.05f);
    ASSERT_TRUE(clock.fixedStepDue());
    clock.takeFixedStep();
    clock.setInFixedStep(true);
    EXPECT_FLOAT_EQ(clock.time(), 0.02f);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.02f);
    clock.takeFixedStep();
    EXPECT_FLOAT_EQ(clock.time(), 0.04f);
    clock.setInFixedStep(false);
    EXPECT_FLOAT_EQ(clock.time(), 0.05f);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.05f);
    EXPECT_FALSE(clock.fixedStepDue());  // 0.01 s carried to the next frame
    clock.beginFrame(0.01f);
    EXPECT_TRUE(clock.fixedStepDue());
}

TEST(GameClockTest, TimeScaleScalesScaledTimeOnlyAndRefusesNegativeOrNonFiniteValues) {
    struct Case {
        float scale, expected;
        bool accepted;
    };
    // Refused values leave the scale as it was (0.5 here), so the game goes on running.
    for (Case c : {Case{1, 1, true}, Case{0.1f, 0.1f, true}, Case{0, 0, true}, Case{3, 3, true},
                   Case{-2, 0.5f, false}, Case{-0.0f, 0, true}, Case{NAN, 0.5f, false},
                   Case{INFINITY, 0.5f, false}}) {
        GameClock clock;
        clock.setTimeScale(0.5f);
        EXPECT_EQ(clock.setTimeScale(c.scale), c.accepted) << c.scale;
        EXPECT_FLOAT_EQ(clock.timeScale(), c.expected);
        clock.beginFrame(0.25f);
        EXPECT_FLOAT_EQ(clock.deltaTime(), 0.25f * c.expected);
        EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 0.25f);
        EXPECT_DOUBLE_EQ(clock.unscaledTime(), 0.25);
    }
}

TEST(GameClockTest, ALongOrNegativeFrameIsCut) {
    GameClock clock;
    clock.beginFrame(5.0f);
    EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), GameClock::kMaxFrameTime);
    EXPECT_EQ(stepsOf(clock), 16);  // a third of a second holds 16 whole steps of 0.02
    clock.beginFrame(-1.0f);
    EXPECT_FLOAT_EQ(clock.deltaTime(), 0.0f);
    EXPECT_NEAR(clock.unscaledTime(), GameClock::kMaxFrameTime, 1e-6);
}

}  // namespace
}  // namespace bm
