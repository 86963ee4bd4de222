#include "app/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace bm {
namespace {

TEST(FramePacer, SpacesFramesByTheTargetWithoutDrift) {
    FramePacer p;
    p.configure(false, 50);  // 20 ms a frame
    EXPECT_DOUBLE_EQ(p.waitBefore(10.000), 0.0);
    // The frame took 5 ms: wait the other 15.
    EXPECT_NEAR(p.waitBefore(10.005), 0.015, 1e-9);
    // Waits overshoot by a little: the next deadline is still on the 20 ms grid.
    EXPECT_NEAR(p.waitBefore(10.021 + 0.003), 0.040 - 0.024, 1e-9);
    // A frame late by less than a frame: no wait, and the grid holds.
    EXPECT_DOUBLE_EQ(p.waitBefore(10.065), 0.0);
    EXPECT_NEAR(p.waitBefore(10.070), 0.010, 1e-9);
}

TEST(FramePacer, AStallRestartsTheScheduleInsteadOfRushing) {
    FramePacer p;
    p.configure(false, 100);  // 10 ms
    p.waitBefore(1.0);
    EXPECT_DOUBLE_EQ(p.waitBefore(1.5), 0.0);
    EXPECT_NEAR(p.waitBefore(1.501), 0.009, 1e-9);
}

TEST(FramePacer, VsyncWaitsForNothingAndNoTargetMeansSixtyFrames) {
    FramePacer p;
    p.configure(true, 30);
    EXPECT_DOUBLE_EQ(p.frameLength(), 0.0);
    EXPECT_DOUBLE_EQ(p.waitBefore(0.0), 0.0);
    EXPECT_DOUBLE_EQ(p.waitBefore(0.0001), 0.0);
    p.configure(false, -1);
    EXPECT_DOUBLE_EQ(p.frameLength(), 1.0 / 60.0);
    p.configure(false, 0);
    EXPECT_DOUBLE_EQ(p.frameLength(), 1.0 / 60.0);
    // A new rate starts a new schedule at once.
    p.waitBefore(5.0);
    p.configure(false, 10);
    EXPECT_DOUBLE_EQ(p.waitBefore(5.001), 0.0);
    EXPECT_NEAR(p.waitBefore(5.002), 0.099, 1e-9);
}

}  // namespace
}  // namespace bm
