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

TEST(FramePacer, ATargetCapsWithOrWithoutVsyncAndWithoutEitherTheDisplayPaces) {
    struct Case {
        bool vsync;
        int target, refresh;
        double length;
    } cases[] = {
        {true, -1, 144, 0.0},  // vsync, no target: the display paces, nothing waits
        {true, 0, 0, 0.0},
        {true, 30, 144, 1.0 / 30.0},    // a target caps even with vsync
        {true, 240, 144, 1.0 / 240.0},  // a target above the display's rate: vsync is slower
        {false, 50, 144, 1.0 / 50.0},
        {false, -1, 144, 1.0 / 144.0},  // neither: the display's refresh rate
        {false, -1, 0, 1.0 / 60.0},     // ... 60 when it is unknown
    };
    for (const Case& c : cases) {
        FramePacer p;
        p.configure(c.vsync, c.target, c.refresh);
        EXPECT_DOUBLE_EQ(p.frameLength(), c.length) << c.vsync << " " << c.target << " " << c.refresh;
    }
    FramePacer p;
    p.configure(true, -1, 144);
    EXPECT_DOUBLE_EQ(p.waitBefore(0.0), 0.0);
    EXPECT_DOUBLE_EQ(p.waitBefore(0.0001), 0.0);
    // A new rate starts a new schedule at once.
    p.configure(false, 100);
    p.waitBefore(5.0);
    p.configure(false, 10);
    EXPECT_DOUBLE_EQ(p.waitBefore(5.001), 0.0);
    EXPECT_NEAR(p.waitBefore(5.002), 0.099, 1e-9);
}

TEST(FramePacer, WithVsyncFrameTimesAreWholeRefreshesAndKeepUpWithTheClock) {
    FramePacer p;
    p.configure(true, -1, 100);  // 10 ms refreshes
    double given = 0.0, measured = 0.0;
    // The loop wakes up to 1.5 ms early or late around each refresh.
    for (double m : {0.0105, 0.0091, 0.0112, 0.0093, 0.0099, 0.0100}) {
        const double t = p.frameTime(m);
        EXPECT_DOUBLE_EQ(t, 0.010) << m;
        given += t;
        measured += m;
    }
    EXPECT_NEAR(given, measured, 0.0025) << "the difference is carried, never lost";
    // A frame that missed a refresh lasts two; a stall is given as it was.
    EXPECT_DOUBLE_EQ(p.frameTime(0.0202), 0.020);
    EXPECT_DOUBLE_EQ(p.frameTime(0.1345), 0.1345);
    // Without vsync nothing is changed.
    p.configure(false, 60, 100);
    EXPECT_DOUBLE_EQ(p.frameTime(0.0123), 0.0123);
}

}  // namespace
}  // namespace bm
