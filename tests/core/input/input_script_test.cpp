/*
 * Follows an input script from its text to the state a running scene reads. Parsing either fails
 * with a message that names the line, or gives a list of events ordered by frame. The scene
 * fixture then plays such events into the engine's Input, one script frame per step. Loading from
 * disk adds its own errors for paths that cannot be read, and puts the file name before a parse
 * error.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/input/input_script.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

TEST(InputScriptTest, ParsingErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"0 key Space down", "line 1: frame must be a whole number from 1"},
        {"x key Space down", "line 1: frame must be a whole number from 1"},
        {"1.5 key Space down", "line 1: frame must be a whole number from 1"},
        {"1 key Space down\n\n# note\n2 key Space sideways", "line 4: 'key' needs 'down' or 'up'"},
        {"1 key", "line 1: 'key' needs a key name"},
        {"1 tap", "line 1: 'tap' needs a key name"},
        {"1 axis Horizontal", "line 1: 'axis' needs a name and a value"},
        {"1 axis Horizontal left", "line 1: 'axis' needs a name and a value"},
        {"1 pointer 10", "line 1: 'pointer' needs x and y in pixels"},
        {"1 button 3 down", "line 1: 'button' needs 0, 1 or 2 and 'down' or 'up'"},
        {"1 button 0 pressed", "line 1: 'button' needs 0, 1 or 2 and 'down' or 'up'"},
        {"1 jump", "line 1: unknown command 'jump'"},
        {"1", "line 1: unknown command ''"},
        {"1 onscreen wiggle", "line 1: unknown command 'wiggle'"},
        {"1 key Space down now", "line 1: unexpected 'now'"},
        {"1 axis Horizontal 1 2", "line 1: unexpected '2'"},
        // Names the game never reads would do nothing at all: they are refused with the names there are.
        {"1 tap Spacebar", "line 1: unknown key 'Spacebar'; the keys are E, Space, Escape, Delete, Jump, Submit"},
        {"1 tap Escape\n2 key space down",
         "line 2: unknown key 'space' (names are case-sensitive: 'Space'); the keys are E, Space, Escape, Delete, "
         "Jump, Submit"},
        {"1 axis horizontal 1",
         "line 1: unknown axis 'horizontal' (names are case-sensitive: 'Horizontal'); the axes are Horizontal, "
         "Vertical, HorizontalDirection, VerticalDirection, Jump, Submit"},
        {"1 onscreen axis Escape 1",
         "line 1: unknown axis 'Escape'; the axes are Horizontal, Vertical, HorizontalDirection, VerticalDirection, "
         "Jump, Submit"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a message left by the previous one cannot pass for this
        // one's.
        std::string error;
        EXPECT_FALSE(InputScript::parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(InputScriptTest, EventsAreKeptPerFrameInFileOrder) {
    std::string error;
    // The lines stand in the order 3, 1, 3, 5 and come out as frames 1, 3, 3, 5, 6. Four commands
    // give five events because the tap counts twice.
    auto script = InputScript::parse(
        "# comments and blank lines are skipped\n"
        "\n"
        "3 axis Horizontal -1   # trailing comment\n"
        "1 key Space down\n"
        "3 onscreen key E down\n"
        "5 tap Escape\n",
        error);
    // A hard stop, because the next line dereferences the script.
    ASSERT_TRUE(script) << error;
    const auto& events = script->events();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].frame, 1u);
    EXPECT_EQ(events[1].name, "Horizontal");
    // Two events share frame 3; the axis line comes first in the text, so it stays ahead of the
    // on-screen key.
    EXPECT_EQ(events[2].layer, Input::Layer::OnScreen);
    EXPECT_EQ(events[3].frame, 5u);  // a tap is a press in its frame and a release in the next
    EXPECT_EQ(events[4].frame, 6u);
    // The release of the tap sets the last frame, one later than the last number written in the
    // script.
    EXPECT_EQ(script->lastFrame(), 6u);
}

TEST(InputScriptTest, AScriptFeedsTheVirtualAndTheDeviceInputFrameByFrame) {
    test::SceneFixture f;
    f.script(
        "1 key Space down\n"
        "1 axis HorizontalDirection 0.5\n"
        "2 onscreen axis Horizontal -1\n"
        "2 key Jump down\n"
        "3 key Space up\n"
        "3 pointer 320 200\n"
        "3 button 0 down\n"
        "4 tap E\n"
        "4 button 0 up\n");
    Input& in = f.input();
    f.step();
    EXPECT_TRUE(in.getKeyDown("Space"));
    EXPECT_FLOAT_EQ(in.deviceAxis("HorizontalDirection"), 0.5f);
    // HorizontalDirection is an axis of its own: the 0.5 written to it leaves Horizontal at 0.
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), 0.0f);
    f.step();
    EXPECT_TRUE(in.getKey("Space"));
    // No line mentions Space in frame 2, so the key stays held from frame 1 without a new press.
    EXPECT_FALSE(in.getKeyDown("Space"));
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -1.0f);
    EXPECT_FLOAT_EQ(in.deviceAxis("Horizontal"), 0.0f);  // the raw device axis ignores the on-screen layer
    EXPECT_TRUE(in.deviceButtonDown("Jump"));
    f.step();
    EXPECT_TRUE(in.getKeyUp("Space"));
    EXPECT_EQ(in.pointerPosition(), Vec2(320, 200));
    EXPECT_TRUE(in.pointerButtonDown(0));
    f.step();
    EXPECT_TRUE(in.getKeyDown("E"));
    EXPECT_TRUE(in.pointerButtonUp(0));
    f.step();
    // The script has no line for frame 5; this release is the second half of the tap in frame 4.
    EXPECT_TRUE(in.getKeyUp("E"));
    EXPECT_FLOAT_EQ(in.getAxis("Horizontal"), -1.0f);  // axes hold their value until written again
}

TEST(InputScriptTest, AMissingFileIsAnErrorNamingIt) {
    std::string error;
    EXPECT_FALSE(InputScript::load("/nonexistent/walk.input", error));
    EXPECT_EQ(error, "cannot read input script '/nonexistent/walk.input'");
    // A folder exists but holds no script, so the message adds that reason after the path.
    EXPECT_FALSE(InputScript::load(BRINDLEMOOR_TEST_DATA_DIR, error));
    EXPECT_EQ(error, std::string("cannot read input script '") + BRINDLEMOOR_TEST_DATA_DIR + "': is a folder, not a file");
    EXPECT_FALSE(InputScript::load(std::string(BRINDLEMOOR_TEST_DATA_DIR) + "/broken.input", error));
    // Checks just the file name and line number, which leaves the rest of the parse message free
    // to change.
    EXPECT_NE(error.find("broken.input: line 3: "), std::string::npos) << error;
}

}  // namespace
}  // namespace bm
