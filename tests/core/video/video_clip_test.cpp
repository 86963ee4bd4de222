/*
 * Checks how a video clip is read from JSON and how it is found through the asset store. Each
 * entry in the frame list is expanded by its count, so a clip's frames can be indexed directly. A
 * clip that cannot be read comes back null, with a message in the error string that says where the
 * fault lies.
 */
#include "core/video/video_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/scene_fixture.h"

namespace bm {
namespace {

using Json = nlohmann::json;

class VideoClipTest : public ::testing::Test {
protected:
    test::SceneFixture f;
    // The clip name and path are fixed here, and the fault messages are expected to quote both.
    // The text must be valid JSON, because Json::parse throws before VideoClip sees it.
    std::shared_ptr<const VideoClip> parse(const std::string& text, std::string& error) {
        return VideoClip::parse(Json::parse(text), "intro", "videos/intro.json", f.engine().assets(), error);
    }
};

TEST_F(VideoClipTest, FramesAreSpritesOrTextCardsHeldForTheirCount) {
    std::string error;
    // The counts 1 + 3 + 2 give 6 frames, which at 12 a second last 0.5 seconds. Frame 0 is the
    // title, 1 to 3 are the forest and 4 to 5 the text card.
    auto clip = parse(R"({"frameRate": 12, "frames": [
        "title",
        {"sprite": "forest", "count": 3},
        {"text": "Years later...", "color": "#ffffff", "background": [0.1, 0.2, 0.3], "count": 2}]})",
                      error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "intro");
    EXPECT_FLOAT_EQ(clip->frameRate, 12.0f);
    ASSERT_EQ(clip->frameCount(), 6u);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_EQ(clip->frames[0].sprite, "title");
    EXPECT_EQ(clip->frames[3].sprite, "forest");
    EXPECT_TRUE(clip->frames[4].isTextCard());
    EXPECT_EQ(clip->frames[5].text, "Years later...");
    // The background was given three numbers, so its alpha is filled in as 1.
    EXPECT_EQ(clip->frames[5].background, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
}

// Each row holds one fault and the field it must be blamed on. The index in frames[n] counts
// entries in the list, not expanded frames. In the last row 999999 frames are accepted for the
// first entry, and the second is blamed because it brings the total to 1000001.
TEST_F(VideoClipTest, FaultsNameTheFileTheClipAndTheField) {
    struct Case {
        const char* text;
        const char* field;
        const char* why;
    } cases[] = {
        {R"({"frameRate": 0, "frames": ["a"]})", "frameRate", "above 0"},
        {R"({"frameRate": "fast", "frames": ["a"]})", "frameRate", "above 0"},
        {R"({"frames": []})", "frames", "at least one frame"},
        {R"({"frameRate": 30})", "frames", "at least one frame"},
        {R"({"frames": ["a"], "fps": 30})", "fps", "unknown key"},
        {R"({"frames": ["a", {"sprite": "b", "text": "c"}]})", "frames[1]", "either a \"sprite\" or a \"text\""},
        {R"({"frames": [{"count": 3}]})", "frames[0]", "either a \"sprite\" or a \"text\""},
        {R"({"frames": [{"sprite": "b", "count": 0}]})", "frames[0].count", "from 1"},
        {R"({"frames": [{"text": "b", "color": "red"}]})", "frames[0].color", "expected [r, g, b"},
        {R"({"frames": [{"text": "b", "size": 3}]})", "frames[0].size", "unknown key"},
        {R"({"frames": [""]})", "frames[0]", "cannot be empty"},
        {R"({"frames": [7]})", "frames[0]", "a frame is a sprite name"},
        {R"({"frames": [{"sprite": "b", "count": 999999}, {"sprite": "c", "count": 2}]})", "frames[1]", "more than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(parse(c.text, error));
        // The closing quote is part of the search, so "frames[0]" cannot pass for
        // "frames[0].count".
        EXPECT_NE(error.find("videos/intro.json: object 'intro': field '" + std::string(c.field) + "'"),
                  std::string::npos)
            << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

TEST_F(VideoClipTest, ClipsAreFoundByNameInTheVideosFolder) {
    // The process id keeps test runs at the same time out of each other's folder.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("bm_video_clip_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "videos" / "cutscenes");
    // The stream is a temporary, so the file is written and closed by the end of the statement,
    // before anything reads it.
    std::ofstream(root / "videos" / "cutscenes" / "ending.json")
        << R"({"frameRate": 10, "frames": [{"sprite": "a", "count": 20}]})";
    std::ofstream(root / "videos" / "broken.json") << "{ not json";
    // Lookups start from this root, so it has to be set before the first get().
    f.engine().assets().setRoot(root);
    std::string error;
    // The clip is asked for by its file name without folder or extension, although it lies one
    // level down in cutscenes.
    auto clip = f.engine().assets().get<VideoClip>("ending", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->frameCount(), 20u);
    EXPECT_FALSE(f.engine().assets().get<VideoClip>("broken", error));
    EXPECT_NE(error.find("broken.json: not valid JSON"), std::string::npos) << error;
    // A file that cannot be parsed and a name with no file give different messages, so a typing
    // error in a name is not mistaken for a broken clip.
    EXPECT_FALSE(f.engine().assets().get<VideoClip>("missing", error));
    EXPECT_NE(error.find("unknown video clip 'missing'"), std::string::npos) << error;
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace bm
