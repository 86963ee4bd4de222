#include "core/data/read_json_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/temp_folder.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

class ReadJsonFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(root.path().empty()) << "no temporary folder"; }
    fs::path write(const std::string& name, const std::string& text) {
        fs::path file = root / name;
        std::ofstream(file) << text;
        return file;
    }
    test::TempFolder root{"brindlemoor-read-json"};
};

TEST_F(ReadJsonFileTest, ReadsAnyJsonValue) {
    nlohmann::json out;
    std::string error;
    ASSERT_TRUE(readJsonFile(write("clip.json", R"({"length": 1, "tags": ["a"]})"), out, error)) << error;
    EXPECT_EQ(out, nlohmann::json::parse(R"({"length": 1, "tags": ["a"]})"));
    EXPECT_TRUE(error.empty());
    ASSERT_TRUE(readJsonFile(write("list.json", "[1, 2]"), out, error)) << error;
    EXPECT_EQ(out, nlohmann::json::parse("[1, 2]"));
}

TEST_F(ReadJsonFileTest, AMissingOrBrokenFileIsNamedAndLeavesTheOutputAlone) {
    struct Case {
        const char* what;
        fs::path file;
        const char* message;
    };
    const Case cases[] = {
        {"missing", root / "gone.json", ": cannot be read"},
        {"a folder", root.path(), ": is a folder, not a file"},
        {"broken", write("broken.json", R"({"length": 1,)"), ": not valid JSON: line 1, column 14: "},
        {"a slip on line 3", write("slip.json", "{\n  \"a\": 1,\n  \"b\" 2\n}"),
         ": not valid JSON: line 3, column 7: "},
        {"empty", write("empty.json", ""), ": not valid JSON: line 1, column 1: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json out = {{"kept", true}};
        std::string error;
        EXPECT_FALSE(readJsonFile(c.file, out, error));
        EXPECT_EQ(error.rfind(c.file.string() + c.message, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(out, nlohmann::json({{"kept", true}}));
    }
}

}  // namespace
}  // namespace bm
