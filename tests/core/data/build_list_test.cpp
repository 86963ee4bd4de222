/*
 * Exercises loading an ordered list of scenes from a build_list.json on disk. The fixture makes a
 * fresh temporary folder and an empty BuildList for every test, and its load helper writes the
 * given text there before the list reads it back. The tests then look entries up by name and by
 * position, compare whole error messages for bad content, and check that a failed load leaves the
 * earlier list in place.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/data/build_list.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

class BuildListTest : public ::testing::Test {
protected:
    BuildListTest() {
        // mkdtemp needs the six trailing X characters and overwrites them in place with a unique
        // suffix, so the pattern must be a writable string, and it holds the real folder name
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "brindlemoor-build-list-XXXXXX").string();
        if (mkdtemp(pattern.data())) root = pattern;
    }
    ~BuildListTest() override {
        // The error_code overload reports failure without throwing, which matters in a destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    bool load(const std::string& text, std::string& error) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the list opens the file.
        std::ofstream(root / "build_list.json") << text;
        return list.load(root, error);
    }
    fs::path root;
    BuildList list;
};

TEST_F(BuildListTest, PositionsAreTheOrderOfTheList) {
    std::string error;
    ASSERT_TRUE(load(R"({"scenes": [{"name": "Start", "file": "scenes/start.json"},
                                    {"name": "LevelSelect", "file": "menus/../scenes/select.json"}]})",
                     error))
        << error;
    EXPECT_EQ(list.positionOf("Start"), 0);
    EXPECT_EQ(list.positionOf("LevelSelect"), 1);
    EXPECT_EQ(list.positionOf("levelselect"), std::nullopt);  // names are exact
    ASSERT_NE(list.at(1), nullptr);
    // The stored path is joined to the root and normalised: menus/../scenes/select.json becomes
    // scenes/select.json.
    EXPECT_EQ(list.at(1)->file, root / "scenes/select.json");
    EXPECT_EQ(list.at(2), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
}

TEST_F(BuildListTest, BadEntriesNameTheFileTheEntryAndTheField) {
    struct Case {
        const char* text;
        const char* error;  // after the file's path
    };
    // Entries are numbered from 0. A path may contain '..' as long as it stays inside the folder,
    // so x/../../a.json is refused because it climbs one level above the root.
    const Case cases[] = {
        {"not json", ": not valid JSON: line 1, column 2: syntax error while parsing value - invalid literal; last read: 'no'"},
        {R"({"levels": []})", ": expected {\"scenes\": [...]}"},
        {R"({"scenes": [{"file": "a.json"}]})", ": scene 0: needs a string 'name' and 'file'"},
        {R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "B"}]})", ": scene 1: needs a string 'name' and 'file'"},
        {R"({"scenes": [{"name": "A", "file": 3}]})", ": scene 0: needs a string 'name' and 'file'"},
        {R"({"scenes": ["A"]})", ": scene 0: needs a string 'name' and 'file'"},
        {R"({"scenes": [{"name": "A", "file": "../a.json"}]})", ": scene 0: field 'file': must be a path inside the content folder"},
        {R"({"scenes": [{"name": "A", "file": "x/../../a.json"}]})", ": scene 0: field 'file': must be a path inside the content folder"},
        {R"({"scenes": [{"name": "A", "file": "/etc/a.json"}]})", ": scene 0: field 'file': must be a path inside the content folder"},
        {R"({"scenes": [{"name": "A", "file": "a.json"}, {"name": "A", "file": "b.json"}]})", ": scene 1: field 'name': 'A' is listed twice"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(load(c.text, error)) << c.text;
        EXPECT_EQ(error, (root / "build_list.json").string() + c.error) << c.text;
    }
    std::string error;
    // The loop's last case left a file behind; it has to go before the unreadable case can be
    // tried.
    fs::remove(root / "build_list.json");
    EXPECT_FALSE(list.load(root, error));
    EXPECT_EQ(error, (root / "build_list.json").string() + ": cannot be read");
}

TEST_F(BuildListTest, AFailedLoadKeepsTheListItHad) {
    std::string error;
    ASSERT_TRUE(load(R"({"scenes": [{"name": "A", "file": "a.json"}]})", error));
    // Entry B is refused for its path, so A must still be found and the list must not have grown.
    EXPECT_FALSE(load(R"({"scenes": [{"name": "B", "file": "../b.json"}]})", error));
    EXPECT_EQ(list.positionOf("A"), 0);
    EXPECT_EQ(list.entries().size(), 1u);
}

}  // namespace
}  // namespace bm
