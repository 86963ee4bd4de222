/*
 * Checks how real time passed to advance() becomes whole game frames of a sixtieth of a second.
 * Each call returns the number of frames it ran and leaves in the clock a fraction that tells how
 * far into the latest frame the picture stands. The tests vary the display rate, stall the loop,
 * feed it unusable times, limit the frames per call, and use the callbacks before and after a
 * frame to set input and follow the numbering.
 */
#include "core/engine/frame_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/scene/behaviour.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// Notes the frames in which the Space key went down, as a frame tick reads it.
class KeyWatcher : public Behaviour {
public:
    std::vector<uint64_t> pressedIn;
    void update() override {
        if (engine().input().getKeyDown("Space")) pressedIn.push_back(engine().clock().frameCount());
    }
};

class FrameLoopTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    // Built from f's engine, so it must stay declared after f.
    FrameLoop loop{f.engine()};
    const GameClock& clock() { return f.engine().clock(); }
};

TEST_F(FrameLoopTest, FramesOfASixtiethKeepUpWithRealTimeAtAnyDisplayRate) {
    struct Case {
        double rate;  // drawn frames a second
        int fewest, most;  // game frames a drawn frame runs
    } cases[] = {{60.0, 1, 1}, {144.0, 0, 1}, {120.0, 0, 1}, {50.0, 1, 2}, {30.0, 2, 2}, {59.94, 1, 2}};
    // At 144 drawn frames a second each one is worth 60/144, about 0.42 game frames, so a call
    // runs none or one. At 50 it is 1.2, so one or two.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        test::SceneFixture g;
        FrameLoop at{g.engine()};
        const int drawn = static_cast<int>(std::lround(c.rate * 2.0));  // two seconds
        int fewest = 100, most = 0;
        for (int k = 1; k <= drawn; ++k) {
            const int ran = at.advance(1.0 / c.rate);
            fewest = std::min(fewest, ran);
            most = std::max(most, ran);
            // The picture is shown at real time: `fraction` of the way into the latest frame.
            const GameClock& clk = g.engine().clock();
            // At rate 144 and k = 3, two frames have run and the fraction is 0.25, so (2 - 1 +
            // 0.25) / 60 equals 3/144 s.
            const double shown = (static_cast<double>(clk.frameCount()) - 1.0 + clk.frameFraction()) / 60.0;
            ASSERT_NEAR(shown, k / c.rate, 1e-6) << "drawn frame " << k;
            // The fraction is never 0: a time exactly on a frame boundary shows the latest frame
            // at 1.
            ASSERT_GT(clk.frameFraction(), 0.0f);
            ASSERT_LE(clk.frameFraction(), 1.0f);
        }
        EXPECT_EQ(fewest, c.fewest);
        EXPECT_EQ(most, c.most);
        EXPECT_NEAR(static_cast<double>(g.engine().clock().frameCount()), 2.0 * 60.0, 1.0);
        EXPECT_FLOAT_EQ(g.engine().clock().unscaledDeltaTime(), FrameLoop::kFrameTime) << "every frame a sixtieth";
    }
}

TEST_F(FrameLoopTest, AtSixtyEveryDrawnFrameShowsItsOwnFrameWhole) {
    // Ten seconds with exact comparisons, so rounding that builds up over many calls would show as
    // a call running 0 or 2 frames.
    for (int k = 1; k <= 600; ++k) {
        ASSERT_EQ(loop.advance(1.0 / 60.0), 1) << k;
        ASSERT_EQ(clock().frameFraction(), 1.0f) << k;
    }
    EXPECT_EQ(clock().frameCount(), 600u);
}

TEST_F(FrameLoopTest, AStallIsCutToAThirdOfASecondAndNonsenseTimesRunNothing) {
    EXPECT_EQ(loop.advance(2.0), 20) << "a third of a second of frames";
    EXPECT_NEAR(clock().unscaledTime(), 20.0 / 60.0, 1e-5);
    EXPECT_EQ(loop.advance(1.0 / 60.0), 1) << "nothing of the stall is owed afterwards";
    for (double bad : {-1.0, 0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(loop.advance(bad), 0) << bad;
    // The 20 frames of the stall and the single one after it; the four bad times added none.
    EXPECT_EQ(clock().frameCount(), 21u);
}

TEST_F(FrameLoopTest, ALimitStopsEarlyAndDropsTheRest) {
    // A quarter of a second is worth 15 frames. The 12 beyond the limit are dropped, so the next
    // call runs one frame and not a backlog.
    EXPECT_EQ(loop.advance(0.25, [](uint64_t) {}, [](uint64_t) {}, 3), 3);
    EXPECT_EQ(clock().frameFraction(), 1.0f) << "the last frame run is shown whole";
    EXPECT_EQ(loop.advance(1.0 / 60.0), 1);
    EXPECT_EQ(loop.advance(0.1, [](uint64_t) {}, [](uint64_t) {}, 0), 0);
    EXPECT_EQ(clock().frameCount(), 4u);
}

TEST_F(FrameLoopTest, InputGivenBeforeAFrameIsReadByThatFrame) {
    KeyWatcher& watcher = f.object("Watcher").addComponent<KeyWatcher>();
    std::vector<uint64_t> before, after;
    // At 144 drawn frames a second, so some drawn frames run no game frame at all.
    for (int k = 0; k < 30; ++k)
        loop.advance(
            1.0 / 144.0,
            [&](uint64_t n) {
                before.push_back(n);
                // Held for frame 5 and released before frame 6, so the watcher should see one
                // press, in the frame it was set for.
                f.input().setKey(Input::Layer::Device, "Space", n == 5);
            },
            [&](uint64_t n) {
                after.push_back(n);
                EXPECT_EQ(clock().frameCount(), n);
            });
    ASSERT_EQ(before.size(), clock().frameCount());
    // Numbers start at 1 without gaps, even across calls that ran no frame.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], i + 1);
    EXPECT_EQ(after, before);
    EXPECT_EQ(watcher.pressedIn, (std::vector<uint64_t>{5}));
}

}  // namespace
}  // namespace bm
