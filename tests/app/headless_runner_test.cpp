#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/runner/headless_runner.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

class HeadlessRunnerTest : public ::testing::Test {
protected:
    HeadlessRunnerTest() {
        std::string pattern = (fs::temp_directory_path() / "brindlemoor-runner-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        cl.headless = true;
        cl.scene = "Tiny";
        cl.frames = 30;
        cl.dataDir = (dir / "store").string();
    }
    ~HeadlessRunnerTest() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    int run() { return runHeadless(cl, out, err); }
    int errLines() const {
        std::string e = err.str();
        return static_cast<int>(std::count(e.begin(), e.end(), '\n'));
    }

    fs::path dir;
    CommandLine cl;
    std::ostringstream out, err;
};

TEST_F(HeadlessRunnerTest, RunsTheFramesAndDumpsToTheStreamMakingTheDataFolder) {
    cl.dataDir = (dir / "deep" / "er" / "store").string();
    cl.dumpFile = "-";
    ASSERT_EQ(run(), 0) << err.str();
    EXPECT_TRUE(err.str().empty()) << err.str();
    EXPECT_TRUE(fs::is_directory(cl.dataDir));
    auto dump = nlohmann::json::parse(out.str());
    EXPECT_EQ(dump["frame"], 30);
    EXPECT_NEAR(dump["time"].get<double>(), 0.5, 1e-5);
    EXPECT_EQ(dump["scene"]["name"], "Tiny");
}

TEST_F(HeadlessRunnerTest, WithoutADumpNothingIsWritten) {
    ASSERT_EQ(run(), 0) << err.str();
    EXPECT_TRUE(out.str().empty());
}

TEST_F(HeadlessRunnerTest, EveryFailureIsExitTwoWithOneLine) {
    struct Case {
        const char* what;
        std::function<void(CommandLine&)> change;
        const char* fragment;
    };
    const Case cases[] = {
        {"unknown scene", [](CommandLine& c) { c.scene = "Atlantis"; }, "scene 'Atlantis' is not in the build list"},
        {"unwritable dump", [&](CommandLine& c) { c.dumpFile = (dir / "no" / "such" / "d.json").string(); },
         "cannot write the dump to"},
        {"missing input", [&](CommandLine& c) { c.inputFile = (dir / "none.input").string(); }, "cannot read input script"},
        {"broken content", [](CommandLine& c) { c.contentDir = std::string(BRINDLEMOOR_TEST_DATA_DIR) + "/cli_broken"; },
         "unknown class 'NoSuchBehaviour'"},
    };
    for (const Case& c : cases) {
        CommandLine changed = cl;
        c.change(changed);
        std::ostringstream o, e;
        EXPECT_EQ(runHeadless(changed, o, e), 2) << c.what;
        std::string text = e.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << c.what << ": " << text;
        EXPECT_EQ(text.rfind("brindlemoor: ", 0), 0u) << c.what;
        EXPECT_NE(text.find(c.fragment), std::string::npos) << c.what << ": " << text;
        EXPECT_TRUE(o.str().empty()) << c.what;
    }
}

}  // namespace
}  // namespace bm
