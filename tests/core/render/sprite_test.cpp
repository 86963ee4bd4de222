/*
 * Checks how sprite descriptions in JSON become Sprite objects, and what is reported when they
 * can't. Tests that need no disk go through the parse helper, which feeds JSON text straight to
 * Sprite::parse. The SpriteFiles fixture gives each test its own temporary folder for
 * Sprite::load, which starts from a path. Both routes yield a null sprite on failure and explain
 * it through the error string, so tests check the pointer before reading members. The last test
 * loads the game's real sprite folder.
 */
#include "core/render/sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace bm {
namespace {

using Json = nlohmann::json;

// Json::parse throws on malformed text, so callers must pass valid JSON, even for sprites meant to
// be rejected. The path only has to appear in messages; no such file is needed.
std::shared_ptr<const Sprite> parse(const std::string& text, std::string& error,
                                    const std::filesystem::path& file = "content/sprites/thing.json") {
    return Sprite::parse("thing", Json::parse(text), file, error);
}

// A colour without alpha digits gets 255, "80" at the end gives 0x80, and a null palette entry
// gives four zero bytes. World size is pixels over pixelsPerUnit: 2/8 = 0.25 by 3/8 = 0.375.
TEST(Sprite, TextGridBecomesRgbaRowsTopFirstWithClearPixels) {
    std::string error;
    auto s = parse(R"({"palette": {"#": "#3a2b1c", "o": "#ff000080", ".": null},
                       "pixels": ["#.", ".o", "##"], "pixelsPerUnit": 8, "pivot": [0.5, 0]})",
                   error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->name, "thing");
    EXPECT_EQ(s->width, 2);
    EXPECT_EQ(s->height, 3);
    const std::vector<uint8_t> expected = {0x3a, 0x2b, 0x1c, 255, 0,    0,    0,    0,     // row 0: "#."
                                           0,    0,    0,    0,   255,  0,    0,    0x80,  // row 1: ".o"
                                           0x3a, 0x2b, 0x1c, 255, 0x3a, 0x2b, 0x1c, 255};
    EXPECT_EQ(s->rgba, expected);
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 8.0f);
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.0f}));
    EXPECT_EQ(s->worldSize(), (Vec2{0.25f, 0.375f}));
    EXPECT_TRUE(s->pngFile.empty());
}

TEST(Sprite, DefaultsArePixelsPerUnitSixteenAndCentrePivot) {
    std::string error;
    auto s = parse(R"({"palette": {"x": "#000000"}, "pixels": ["x"]})", error);
    ASSERT_TRUE(s) << error;
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 16.0f);
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f}));
}

// Rows and columns in messages count from 0: in "xq" the unknown 'q' is at column 1, and in ["xx",
// "x"] the short row is pixels[1], measured against row 0.
TEST(Sprite, MistakesNameTheFileTheSpriteAndTheField) {
    struct Case {
        const char* json;
        const char* field;
        const char* why;
    } cases[] = {
        {R"({"palette": {"x": "#000000"}, "pixels": ["x"], "size": 3})", "size", "unknown field"},
        {R"({"palette": {"x": "red"}, "pixels": ["x"]})", "palette[\"x\"]", "expected \"#rrggbb\""},
        {R"({"palette": {"xy": "#000000"}, "pixels": ["x"]})", "palette[\"xy\"]", "one character"},
        {R"({"palette": {"x": "#00000g"}, "pixels": ["x"]})", "palette[\"x\"]", "expected"},
        {R"({"palette": {"x": "#000000"}, "pixels": ["xx", "x"]})", "pixels[1]", "is 1 pixels wide, row 0 is 2"},
        {R"({"palette": {"x": "#000000"}, "pixels": ["xq"]})", "pixels[0]", "character 'q' at column 1"},
        {R"({"palette": {"x": "#000000"}, "pixels": []})", "pixels", "expected a list of rows"},
        {R"({"palette": {"x": "#000000"}, "pixels": [3]})", "pixels[0]", "expected a string"},
        {R"({"pixels": ["x"]})", "palette", "missing"},
        {R"({"palette": {"x": "#000000"}, "pixels": ["x"], "pixelsPerUnit": 0})", "pixelsPerUnit", "above 0"},
        {R"({"palette": {"x": "#000000"}, "pixels": ["x"], "pivot": [1]})", "pivot", "expected [x, y]"},
        {R"({})", "pixels", "missing (or give \"png\")"},
        {R"({"png": "a.png", "pixels": ["x"], "palette": {}})", "png", "either pixels with a palette or a PNG"},
        {R"({"png": "../secret.png"})", "png", "plain file name"},
        {R"({"png": "sub/a.png"})", "png", "plain file name"},
        {R"({"png": 3})", "png", "expected a file name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.json, error)) << c.json;
        // The quote after the field name makes the match exact, so an error for "pixels[0]" can't
        // pass for "pixels".
        EXPECT_NE(error.find("content/sprites/thing.json: sprite \"thing\", field \"" + std::string(c.field) + "\""),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

class SpriteFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "brindlemoor-sprites-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and dir_ can be set
        // only after it returns.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test loads them. Binary mode keeps the PNG signature's line endings unchanged.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // A PNG signature and IHDR chunk: all the loader reads.
    static std::string pngHeader(uint32_t w, uint32_t h) {
        std::string s = "\x89PNG\r\n\x1a\n";
        // The explicit length keeps the zero bytes, which would otherwise end the string at once.
        // 0x0d is the chunk's data size, 13: two 4-byte dimensions and the 5 bytes added last.
        s += std::string("\0\0\0\x0d", 4) + "IHDR";
        // Highest byte first: a width of 24 is written as 00 00 00 18 in hex.
        for (uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
        s += std::string("\x08\x06\0\0\0", 5);
        return s;
    }
    std::filesystem::path dir_;
};

TEST_F(SpriteFiles, PngIsFoundInTheFolderListingAndKeepsItsSize) {
    write("tree.png", pngHeader(24, 40));
    write("tree.json", R"({"png": "tree.png", "pixelsPerUnit": 8})");
    std::string error;
    auto s = Sprite::load(dir_ / "tree.json", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->name, "tree");
    EXPECT_EQ(s->width, 24);
    EXPECT_EQ(s->height, 40);
    EXPECT_EQ(s->pngFile, dir_ / "tree.png");
    // The pixels stay in the PNG: only its path and size are kept, so rgba is empty here, unlike
    // for a text grid.
    EXPECT_TRUE(s->rgba.empty());
    EXPECT_EQ(s->worldSize(), (Vec2{3.0f, 5.0f}));
}

TEST_F(SpriteFiles, MissingOrBrokenFilesAreReported) {
    // At 31 bytes this is longer than the 29 that pngHeader writes, so its content, not its
    // length, is what gives it away.
    write("fake.png", "not a picture at all, just text");
    write("fake.json", R"({"png": "fake.png"})");
    write("gone.json", R"({"png": "gone.png"})");
    write("broken.json", R"({"png": )");
    // One string serves all four loads, so each check looks for text that names its own file.
    std::string error;
    EXPECT_FALSE(Sprite::load(dir_ / "fake.json", error));
    EXPECT_NE(error.find("sprite \"fake\", field \"png\": 'fake.png' is not a PNG image"), std::string::npos) << error;
    EXPECT_FALSE(Sprite::load(dir_ / "gone.json", error));
    EXPECT_NE(error.find("field \"png\": no file 'gone.png' next to the sprite"), std::string::npos) << error;
    EXPECT_FALSE(Sprite::load(dir_ / "broken.json", error));
    EXPECT_NE(error.find("broken.json: sprite \"broken\": not valid JSON"), std::string::npos) << error;
    EXPECT_FALSE(Sprite::load(dir_ / "absent.json", error));
    EXPECT_NE(error.find("absent.json: sprite \"absent\": cannot be read"), std::string::npos) << error;
}

TEST(Sprite, EveryShippedSpriteLoads) {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BRINDLEMOOR_CONTENT_DIR "/sprites")) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        auto s = Sprite::load(entry.path(), error);
        // EXPECT rather than ASSERT lets the loop go on and report every broken sprite in one run;
        // the null check below then guards the size test.
        EXPECT_TRUE(s) << error;
        if (s) {
            EXPECT_GT(s->width * s->height, 0) << entry.path();
        }
        ++count;
    }
    // Without this, a folder holding no JSON would pass with nothing checked.
    EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace bm
