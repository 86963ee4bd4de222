/*
 * Checks the object that records what the game asks of its application: quitting, resolution, full
 * screen, frame pacing and the pointer. The tests reach it through the engine of a scene fixture,
 * make requests and read the recorded values back, directly or from the engine's dump.
 */
#include "core/platform/application_control.h"

#include <gtest/gtest.h>

#include "support/scene_fixture.h"

namespace bm {
namespace {

class ApplicationControlTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    // Looks the system up on each call and dereferences it at once; the first test checks that the
    // pointer is not null.
    ApplicationControl& app() { return *f.engine().system<ApplicationControl>(); }
};

TEST_F(ApplicationControlTest, IsReachableAndStartsWithTheDefaults) {
    ASSERT_NE(f.engine().system<ApplicationControl>(), nullptr);
    EXPECT_FALSE(app().quitRequested());
    EXPECT_EQ(app().screenWidth(), 1200);
    EXPECT_EQ(app().screenHeight(), 575);
    EXPECT_FALSE(app().fullScreen());
    EXPECT_EQ(app().vSyncCount(), 1);
    EXPECT_EQ(app().targetFrameRate(), -1);
    EXPECT_TRUE(app().pointerVisible());
}

TEST_F(ApplicationControlTest, RecordsEveryRequestAndShowsThemInTheDump) {
    // What start-up and the pause menu ask for.
    app().setVSyncCount(0);
    app().setResolution(1200, 575, true);
    app().setTargetFrameRate(60);
    app().setPointerVisible(false);
    app().quit();
    f.step();
    // The whole object is compared, so an additional or a missing member fails as well.
    EXPECT_EQ(f.engine().dump()["application"], nlohmann::json::parse(R"({"quitRequested": true,
        "resolution": [1200, 575], "fullScreen": true, "vSyncCount": 0, "targetFrameRate": 60,
        "pointerVisible": false})"));
}

TEST_F(ApplicationControlTest, OutOfRangeRequestsAreMadeSafe) {
    app().setResolution(800, 600, true);
    // A width of 0 refuses the whole request: the size stays as it was, and so does the
    // full-screen flag.
    app().setResolution(0, 600, false);
    EXPECT_EQ(app().screenWidth(), 800);
    EXPECT_TRUE(app().fullScreen()) << "a refused resolution changes nothing";
    EXPECT_TRUE(f.log().contains("screen resolution 0 x 600 refused"));
    app().setVSyncCount(-2);
    EXPECT_EQ(app().vSyncCount(), 0);
    // A rate of 0 is stored as -1, the value that the system starts with.
    app().setTargetFrameRate(0);
    EXPECT_EQ(app().targetFrameRate(), -1);
    app().setFullScreen(false);
    EXPECT_FALSE(app().fullScreen());
}

}  // namespace
}  // namespace bm
