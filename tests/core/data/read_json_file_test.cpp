/*
 * Checks reading a JSON file from disk into a value, with failures reported as one line that
 * starts with the file's path. Tests write their input into a temporary folder and pass the
 * resulting path to readJsonFile. Besides plain syntax errors they cover numbers too large to
 * hold, nesting past a limit, and paths that are not regular files.
 */
#include "core/data/read_json_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/temp_folder.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

class ReadJsonFileTest : public ::testing::Test {
protected:
    // The check sits in SetUp because a fatal assertion returns from its function, which a
    // constructor does not allow; when it fails here, the test body is skipped.
    void SetUp() override { ASSERT_FALSE(root.path().empty()) << "no temporary folder"; }
    fs::path write(const std::string& name, const std::string& text) {
        fs::path file = root / name;
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the path is returned.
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
    // Reuses the same output, so a successful read must replace the earlier object entirely.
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
        // Found by fuzz_bindings: no double holds it, and the library throws other than for syntax.
        {"a number too large", write("huge.json", "{\"gravity\": [0,\n  -9.81e999]}"),
         ": not valid JSON: line 2, column 3: number too large: '-9.81e999'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Filled beforehand, so that any write to the output during a failed read shows up in the
        // last check.
        nlohmann::json out = {{"kept", true}};
        std::string error;
        EXPECT_FALSE(readJsonFile(c.file, out, error));
        // rfind with position 0 can match at the start only, so this tests for a prefix; the
        // parser's own wording may follow it.
        EXPECT_EQ(error.rfind(c.file.string() + c.message, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(out, nlohmann::json({{"kept", true}}));
    }
}

TEST_F(ReadJsonFileTest, NestingPastTheLimitIsRefusedWithItsPlace) {
    std::string error;
    nlohmann::json out;
    // 64 levels load; brackets inside strings do not count.
    std::string deepest = std::string(63, '[') + "{\"a\": \"[[[[{{{{\"}" + std::string(63, ']');
    // 63 lists plus the object inside them make exactly 64 levels. The eight brackets in the
    // string would push it over if they were counted.
    EXPECT_TRUE(readJsonFile(write("deepest.json", deepest), out, error)) << error;
    // 100,000 levels would crash whatever walks the value; one line says where the limit is passed.
    fs::path deep = write("deep.json", "{\"objects\":\n  " + std::string(100000, '[') + std::string(100000, ']') + "}");
    EXPECT_FALSE(readJsonFile(deep, out, error));
    EXPECT_EQ(error, deep.string() + ": line 2, column 66: nested deeper than 64 levels");
}

TEST_F(ReadJsonFileTest, AFolderOrAFifoIsRefusedWithoutWaiting) {
    std::string error;
    nlohmann::json out;
    fs::create_directory(root / "folder.json");
    EXPECT_FALSE(readJsonFile(root / "folder.json", out, error));
    EXPECT_EQ(error, (root / "folder.json").string() + ": is a folder, not a file");
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // reader that opened it first would hang the test instead of failing it.
    ASSERT_EQ(mkfifo((root / "fifo.json").c_str(), 0600), 0);
    EXPECT_FALSE(readJsonFile(root / "fifo.json", out, error));
    EXPECT_EQ(error, (root / "fifo.json").string() + ": is not a regular file (a FIFO, a device or a socket)");
}

}  // namespace
}  // namespace bm
