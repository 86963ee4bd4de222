/*
 * Checks that the component sets up the display when it is created and sets the frame rate anew in
 * every frame, whoever changed it in between.
 */
#include "flow/target_frame_rate.h"

#include <gtest/gtest.h>

#include "core/platform/application_control.h"
#include "flow/flow_fixture.h"

namespace bm {
namespace {

using TargetFrameRateTest = test::FlowTest;

TEST_F(TargetFrameRateTest, CreationFixesTheScreenAndEachFrameAppliesTheTarget) {
    ApplicationControl& app = *f.engine().system<ApplicationControl>();
    // Starting values that differ from the expected ones, so that the checks made before the first
    // frame show what creation alone has set.
    app.setVSyncCount(1);
    app.setResolution(800, 600, false);
    enter("Startup", R"({"name": "FrameRate", "components": [{"type": "TargetFrameRate"}]})");
    EXPECT_EQ(app.vSyncCount(), 0);
    EXPECT_EQ(app.screenWidth(), 1200);
    EXPECT_EQ(app.screenHeight(), 575);
    EXPECT_TRUE(app.fullScreen());
    f.step();
    EXPECT_EQ(app.targetFrameRate(), 60);
    // Changed while running, or by someone else: the next frame applies it again.
    f.find("FrameRate")->getComponent<TargetFrameRate>()->target = 30;
    f.step();
    EXPECT_EQ(app.targetFrameRate(), 30);
    app.setTargetFrameRate(144);
    f.step();
    EXPECT_EQ(app.targetFrameRate(), 30);
}

}  // namespace
}  // namespace bm
