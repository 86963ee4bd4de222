/*
 * Drives runHeadless in its two forms: one takes an output and an error stream and can write a
 * dump, the other takes an error stream and a callback that receives the Engine once the frames
 * are done. The fixture fills in a CommandLine that succeeds, and the tests change the fields they
 * are about before running. What happened is then read from the exit code, the streams, the disk
 * and the engine seen by the callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/runner/headless_runner.h"
#include "app/temp_folder.h"
#include "core/engine/engine.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no run starts without its
        // folder.
        ASSERT_FALSE(dir.path().empty());
        cl.headless = true;
        cl.scene = "Tiny";
        cl.frames = 30;
        cl.dataDir = (dir / "store").string();
    }
    int run() { return runHeadless(cl, out, err); }

    test::TempFolder dir{"brindlemoor-runner"};
    CommandLine cl;
    std::ostringstream out, err;
};

TEST_F(HeadlessRunnerTest, RunsTheFramesAndDumpsToTheStreamMakingTheDataFolder) {
    // None of these three levels exists yet, so the runner has to make the parents as well as the
    // last folder.
    cl.dataDir = (dir / "deep" / "er" / "store").string();
    cl.dumpFile = "-";
    ASSERT_EQ(run(), 0) << err.str();
    EXPECT_TRUE(err.str().empty()) << err.str();
    EXPECT_TRUE(fs::is_directory(cl.dataDir));
    auto dump = nlohmann::json::parse(out.str());
    EXPECT_EQ(dump["frame"], 30);
    // 30 frames in 0.5 s means each frame advances the clock by 1/60 s, however fast the run
    // really goes; the tolerance leaves room for rounding.
    EXPECT_NEAR(dump["time"].get<double>(), 0.5, 1e-5);
    EXPECT_EQ(dump["scene"]["name"], "Tiny");
}

TEST_F(HeadlessRunnerTest, WithoutADumpNothingIsWritten) {
    ASSERT_EQ(run(), 0) << err.str();
    EXPECT_TRUE(out.str().empty());
}

TEST_F(HeadlessRunnerTest, TheEndOfRunStepGetsTheEngineAsTheLastScriptedFrameLeftItAndGivesTheExitCode) {
    // Space goes down in the last frame: "down" is seen only if frame N's events came before frame N.
    cl.inputFile = (dir / "last.input").string();
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the runner reads it.
    std::ofstream(cl.inputFile) << "30 key Space down\n";
    // 2 is also what the runner returns for its own failures. The single call and the empty error
    // stream show that here it came from the callback.
    for (int code : {0, 2}) {
        int calls = 0;
        const int result = runHeadless(cl, err, [&](Engine& engine) {
            ++calls;
            EXPECT_EQ(engine.clock().frameCount(), 30u);
            EXPECT_NEAR(engine.clock().time(), 0.5, 1e-5);
            EXPECT_EQ(engine.scenes().activeSceneName(), "Tiny");
            EXPECT_TRUE(engine.input().getKeyDown("Space"));
            EXPECT_EQ(engine.options().dataDir, cl.dataDir);
            // No seed is set in this test, so 1 is the default; the next test sets one and expects
            // it to arrive.
            EXPECT_EQ(engine.options().seed, 1u);
            return code;
        });
        EXPECT_EQ(result, code);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST_F(HeadlessRunnerTest, NoFramesMeansTheEndStepSeesTheSceneJustLoaded) {
    cl.frames = 0;
    cl.seed = 77;
    bool called = false;
    const int result = runHeadless(cl, err, [&](Engine& engine) {
        called = true;
        EXPECT_EQ(engine.clock().frameCount(), 0u);
        EXPECT_EQ(engine.scenes().activeSceneName(), "Tiny");
        EXPECT_EQ(engine.options().seed, 77u);
        return 0;
    });
    EXPECT_EQ(result, 0);
    // Without this check the expectations inside the callback would go unnoticed if it never ran.
    EXPECT_TRUE(called);
}

TEST_F(HeadlessRunnerTest, EveryFailureIsExitTwoWithOneLine) {
    // A regular file cannot be the parent of a folder, which is what the last case relies on to
    // make the data folder impossible.
    std::ofstream(dir / "plain_file") << "in the way";
    struct Case {
        const char* what;
        std::function<void(CommandLine&)> change;
        const char* fragment;
        bool beforeTheFrames;  // the run cannot start, so no end step may be reached
    };
    const Case cases[] = {
        {"unknown scene", [](CommandLine& c) { c.scene = "Atlantis"; }, "scene 'Atlantis' is not in the build list",
         true},
        {"unwritable dump", [&](CommandLine& c) { c.dumpFile = (dir / "no" / "such" / "d.json").string(); },
         "cannot write the dump to", false},
        {"missing input", [&](CommandLine& c) { c.inputFile = (dir / "none.input").string(); },
         "cannot read input script", true},
        {"broken content",
         [](CommandLine& c) { c.contentDir = std::string(BRINDLEMOOR_TEST_DATA_DIR) + "/cli_broken"; },
         "unknown class 'NoSuchBehaviour'", true},
        {"data folder behind a file", [&](CommandLine& c) { c.dataDir = (dir / "plain_file" / "store").string(); },
         "as the data folder", true},
    };
    for (const Case& c : cases) {
        // Each case alters its own copy, so one mistake does not leak into the next case.
        CommandLine changed = cl;
        c.change(changed);
        std::ostringstream o, e;
        EXPECT_EQ(runHeadless(changed, o, e), 2) << c.what;
        std::string text = e.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.what << ": " << text;
        // Searching backwards from position 0 can match only at the start, so this means "begins
        // with".
        EXPECT_EQ(text.rfind("brindlemoor: ", 0), 0u) << c.what;
        EXPECT_NE(text.find(c.fragment), std::string::npos) << c.what << ": " << text;
        EXPECT_TRUE(o.str().empty()) << c.what;
        // The unwritable dump does not stop the frames from running, so it cannot show that the
        // end step is held back.
        if (!c.beforeTheFrames) continue;
        std::ostringstream quiet;
        bool reached = false;
        const int result = runHeadless(changed, quiet, [&](Engine&) {
            reached = true;
            return 0;
        });
        EXPECT_EQ(result, 2) << c.what;
        EXPECT_FALSE(reached) << c.what;
    }
}

}  // namespace
}  // namespace bm
