/*
 * Loads a scene holding one timer component and steps game time to see when the timer swaps that
 * scene for its target. The first test checks each type's default wait from both sides; the second
 * sets a one-second wait and freezes or abandons it.
 */
#include "flow/wait_timer.h"

#include <gtest/gtest.h>

#include "flow/flow_fixture.h"
#include "flow/wait_timer_1.h"
#include "flow/wait_timer_2.h"

namespace bm {
namespace {

using WaitTimerTest = test::FlowTest;

TEST_F(WaitTimerTest, EachTimerLoadsItsBuildPositionAfterItsWaitOfGameTime) {
    struct Case {
        const char* type;
        float wait;
        const char* target;
    } cases[] = {{"WaitTimer", 5.0f, "Ending"}, {"WaitTimer1", 5.0f, "MainMenu"}, {"WaitTimer2", 4.0f, "MainMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        enter("Mem2", std::string(R"({"name": "Timer", "components": [{"type": ")") + c.type + "\"}]}");
        EXPECT_EQ(f.field(*f.find("Timer")->components().back(), "wait_time"), c.wait);
        // For WaitTimer2, 3.95 s must still show Mem2 and 4.05 s must show MainMenu.
        f.stepSeconds(c.wait - 0.05f);
        EXPECT_EQ(scene(), "Mem2");
        f.stepSeconds(0.1f);
        EXPECT_EQ(scene(), c.target);
    }
}

TEST_F(WaitTimerTest, AtTimeScaleZeroNothingLoadsAndLeavingEarlierEndsTheWait) {
    enter("Mem2", R"({"name": "Timer", "components": [{"type": "WaitTimer2", "fields": {"wait_time": 1}}]})");
    f.engine().clock().setTimeScale(0.0f);
    f.stepSeconds(10.0f);
    EXPECT_EQ(scene(), "Mem2");
    f.engine().clock().setTimeScale(1.0f);
    f.stepSeconds(1.1f);
    EXPECT_EQ(scene(), "MainMenu");

    enter("Mem2", R"({"name": "Timer", "components": [{"type": "WaitTimer", "fields": {"wait_time": 1}}]})");
    f.stepSeconds(0.5f);
    f.engine().scenes().loadScene("Mem3");
    // A timer that outlived Mem2 would reach its one second in this stretch and load Ending.
    f.stepSeconds(2.0f);
    EXPECT_EQ(scene(), "Mem3");
}

}  // namespace
}  // namespace bm
