/*
 * Runs runHeadlessScreenshot with a small test scene and looks at the PNG on disk, the dump on the
 * output stream and the error line. The screenshot is written before the dump, so a failure to
 * write it must leave the output stream empty.
 */
#include "app/sdl/headless_screenshot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/temp_folder.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

class HeadlessScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        cl.headless = true;
        // The path is joined by literal concatenation, so the macro has to expand to a string
        // literal.
        cl.contentDir = BRINDLEMOOR_TEST_DATA_DIR "/render";
        cl.scene = "RenderTest";
        cl.frames = 3;
        cl.dataDir = (dir / "store").string();
        cl.screenshotFile = (dir / "shot.png").string();
        // The dump goes to the output stream, which lets the tests see whether the run got that
        // far.
        cl.dumpFile = "-";
    }

    test::TempFolder dir{"brindlemoor-shot"};
    CommandLine cl;
    std::ostringstream out, err;
};

TEST_F(HeadlessScreenshotTest, TheLastFrameIsDrawnIntoThePngAndThenDumped) {
    ASSERT_EQ(runHeadlessScreenshot(cl, out, err), 0) << err.str();
    EXPECT_TRUE(err.str().empty()) << err.str();
    EXPECT_EQ(nlohmann::json::parse(out.str())["frame"], 3);
    // What is drawn is the offscreen renderer's business (its own tests); here: a PNG of the screen.
    SDL_Surface* shot = IMG_Load(cl.screenshotFile.c_str());
    // Fatal, because the lines below read through the pointer.
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 1200);
    EXPECT_EQ(shot->h, 575);
    SDL_FreeSurface(shot);
}

TEST_F(HeadlessScreenshotTest, AFailedScreenshotIsExitTwoAndNoDumpAndABadSceneDrawsNothing) {
    struct Case {
        const char* what;
        CommandLine cl;
        const char* fragment;
    };
    CommandLine unwritable = cl;
    // The folder "missing" is never made, so the file cannot be created.
    unwritable.screenshotFile = (dir / "missing" / "shot.png").string();
    CommandLine unknownScene = cl;
    unknownScene.scene = "Nowhere";
    const Case cases[] = {
        {"unwritable screenshot", unwritable, "cannot write the screenshot"},
        {"unknown scene", unknownScene, "scene 'Nowhere' is not in the build list"},
    };
    for (const Case& c : cases) {
        std::ostringstream o, e;
        EXPECT_EQ(runHeadlessScreenshot(c.cl, o, e), 2) << c.what;
        const std::string text = e.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.what << ": " << text;
        EXPECT_NE(text.find(c.fragment), std::string::npos) << c.what << ": " << text;
        EXPECT_TRUE(o.str().empty()) << c.what;
        // In the unknown scene case the target path is writable, so the missing file shows that
        // nothing was drawn. The fixture's folder is new for each test, so no earlier shot can be
        // lying there.
        EXPECT_FALSE(fs::exists(c.cl.screenshotFile)) << c.what;
    }
}

}  // namespace
}  // namespace bm
