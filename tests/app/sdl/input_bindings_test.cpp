/*
 * Follows input bindings from JSON text to lookup by name: parse turns a JSON value into lists of
 * keys, pad buttons and axes, and load reads the shipped file and lays the player's own file over
 * it. The two files are treated differently when they are bad: a fault in the shipped one makes
 * load fail with a message, while a fault in the player's costs one log entry and leaves the
 * shipped bindings in force. The tests that use files share a fixture that redirects the config
 * folder through the environment.
 */
#include "app/sdl/input_bindings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "app/temp_folder.h"
#include "core/log/log.h"

namespace bm {
namespace {

using Json = nlohmann::json;

TEST(InputBindings, ParsesKeysPadButtonsAndInvertedPadAxes) {
    std::string error;
    auto b = InputBindings::parse(Json::parse(R"({
        "deadZone": 0.3,
        "axes": {"Vertical": {"negative": ["Down", "S"], "positive": ["Up"], "padAxis": "-lefty",
                              "padNegative": ["dpdown"], "padPositive": ["dpup"]},
                 "Horizontal": {"padAxis": "leftx"}},
        "buttons": {"Jump": {"keys": ["Space"], "pad": ["a"]}, "Submit": {"keys": ["Return"]}}})"),
                                  "bindings.json", error);
    ASSERT_TRUE(b) << error;
    EXPECT_FLOAT_EQ(b->deadZone, 0.3f);
    const auto* v = b->axis("Vertical");
    ASSERT_NE(v, nullptr);
    // SDL's keycode for a letter is the lower-case one, so the name "S" gives SDLK_s.
    EXPECT_EQ(v->negative, (std::vector<SDL_Keycode>{SDLK_DOWN, SDLK_s}));
    EXPECT_EQ(v->positive, (std::vector<SDL_Keycode>{SDLK_UP}));
    EXPECT_EQ(v->padAxis, SDL_CONTROLLER_AXIS_LEFTY);
    // The minus in "-lefty" is taken off the axis name and kept as this flag. SDL reports a stick
    // pushed up as a negative value, so a vertical axis needs it for up to count as positive.
    EXPECT_TRUE(v->padAxisInverted);
    EXPECT_EQ(v->padPositive, (std::vector<SDL_GameControllerButton>{SDL_CONTROLLER_BUTTON_DPAD_UP}));
    EXPECT_FALSE(b->axis("Horizontal")->padAxisInverted);
    EXPECT_EQ(b->button("Jump")->keys, (std::vector<SDL_Keycode>{SDLK_SPACE}));
    EXPECT_EQ(b->button("Jump")->pad, (std::vector<SDL_GameControllerButton>{SDL_CONTROLLER_BUTTON_A}));
    EXPECT_EQ(b->button("Submit")->keys, (std::vector<SDL_Keycode>{SDLK_RETURN}));
    // A name that is not bound gives null rather than an empty entry, so callers have to check.
    EXPECT_EQ(b->button("Fire"), nullptr);
}

TEST(InputBindings, MistakesNameTheFileAndTheField) {
    // The field is the path from the root, with list positions counted from 0 in brackets: the bad
    // entry in {"axes": {"Horizontal": {"negative": ["Lefty"]}}} is axes.Horizontal.negative[0].
    // The reason need only be the beginning of the real one, since the check is a search. A dead
    // zone of exactly 1 is among the mistakes, so the upper end of its range is excluded.
    struct Case {
        const char* json;
        const char* field;
        const char* why;
    } cases[] = {
        {R"({"keys": {}})", "keys", "unknown field"},
        {R"({"deadZone": 1})", "deadZone", "expected a number from 0 up to"},
        {R"({"axes": []})", "axes", "expected an object"},
        {R"({"axes": {"Horizontal": {"left": ["A"]}}})", "axes.Horizontal.left", "unknown field"},
        {R"({"axes": {"Horizontal": {"negative": "A"}}})", "axes.Horizontal.negative", "expected a list"},
        {R"({"axes": {"Horizontal": {"negative": ["Lefty"]}}})", "axes.Horizontal.negative[0]", "unknown key 'Lefty'"},
        {R"({"axes": {"Horizontal": {"padAxis": "sideways"}}})", "axes.Horizontal.padAxis", "unknown pad axis"},
        {R"({"axes": {"Horizontal": {"padPositive": ["z"]}}})", "axes.Horizontal.padPositive[0]",
         "unknown pad button 'z'"},
        {R"({"buttons": {"Jump": {"keys": [5]}}})", "buttons.Jump.keys[0]", "expected a key name"},
        {R"({"buttons": {"Jump": []}})", "buttons.Jump", "expected an object"},
        // A line break in a name is quoted escaped: the error stays one line (found by fuzz_bindings).
        {R"({"axes": {"Horizontal": {"padNegative": ["\neg\u001b"]}}})", "axes.Horizontal.padNegative[0]",
         "unknown pad button '\\neg\\x1b'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InputBindings::parse(Json::parse(c.json), "my/bindings.json", error)) << c.json;
        EXPECT_NE(error.find("my/bindings.json: input bindings, field \"" + std::string(c.field) + "\": " + c.why),
                  std::string::npos)
            << error;
        // In the last case the \n is a JSON escape, so the parsed name holds a real line break,
        // and only the quoting keeps it out of the message.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

// Points $XDG_CONFIG_HOME at a fresh folder for one test and puts it back after.
class UserBindings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        // The optional tells "was not set" from "was set but empty", so that TearDown can restore
        // either.
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
        setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        std::filesystem::create_directories(dir_ / "content");
        // Opening an output stream does not create folders, so this one must exist before
        // writeUser is called. The player's file itself is not written here.
        std::filesystem::create_directories(dir_ / "config" / "brindlemoor");
        // These are the defaults the tests compare with. E is there to be left alone by the
        // player's file.
        std::ofstream(dir_ / "content" / "input_bindings.json") << R"({
            "axes": {"Horizontal": {"negative": ["Left"], "positive": ["Right"]}},
            "buttons": {"Jump": {"keys": ["Space"]}, "E": {"keys": ["E"]}}})";
        // Entries are still recorded with the echo off; the tests below count and read them.
        log_.setEcho(false);
    }
    // The environment belongs to the whole process, so the old value must come back before another
    // test runs. gtest calls this after a failed assertion too.
    void TearDown() override {
        if (old_)
            setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    // The bindings, failing the test when the shipped file was refused.
    InputBindings loadOrFail(const std::filesystem::path& contentRoot) {
        std::string error;
        auto b = InputBindings::load(contentRoot, log_, error);
        // Not an ASSERT, because gtest's fatal assertions can be used only in functions that
        // return void.
        EXPECT_TRUE(b) << error;
        return b ? *b : InputBindings{};
    }
    void writeUser(const std::string& text) {
        // Opening the file this way empties it first, so a second call replaces the earlier text.
        std::ofstream(dir_ / "config" / "brindlemoor" / "input_bindings.json") << text;
    }

    test::TempFolder dir_{"brindlemoor-bindings"};
    std::optional<std::string> old_;
    Log log_;
};

TEST_F(UserBindings, TheUserFileLivesInTheXdgConfigFolder) {
    EXPECT_EQ(InputBindings::userFile(), dir_ / "config" / "brindlemoor" / "input_bindings.json");
    // The path is worked out anew on each call, so the change takes effect at once and the
    // fallback below HOME can be tested. TearDown puts the variable back.
    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(InputBindings::userFile(),
                  std::filesystem::path(home) / ".config" / "brindlemoor" / "input_bindings.json");
    }
}

TEST_F(UserBindings, WithoutAUserFileTheContentBindingsHold) {
    InputBindings b = loadOrFail(dir_ / "content");
    EXPECT_EQ(b.axis("Horizontal")->negative, (std::vector<SDL_Keycode>{SDLK_LEFT}));
    EXPECT_EQ(b.button("Jump")->keys, (std::vector<SDL_Keycode>{SDLK_SPACE}));
    // Having no file of one's own is the normal case and is not worth a log entry.
    EXPECT_TRUE(log_.entries().empty());
}

TEST_F(UserBindings, TheUserFileReplacesTheEntriesItNamesAndAddsNewOnes) {
    writeUser(R"({"deadZone": 0.5, "axes": {"Horizontal": {"negative": ["J"], "positive": ["L"]}},
                  "buttons": {"Jump": {"keys": ["K"]}, "Delete": {"keys": ["X"]}}})");
    InputBindings b = loadOrFail(dir_ / "content");
    EXPECT_FLOAT_EQ(b.deadZone, 0.5f);
    EXPECT_EQ(b.axis("Horizontal")->negative, (std::vector<SDL_Keycode>{SDLK_j}));
    // An entry is replaced as a whole: Jump is now K alone, not Space and K.
    EXPECT_EQ(b.button("Jump")->keys, (std::vector<SDL_Keycode>{SDLK_k}));
    EXPECT_EQ(b.button("E")->keys, (std::vector<SDL_Keycode>{SDLK_e}));
    EXPECT_EQ(b.button("Delete")->keys, (std::vector<SDL_Keycode>{SDLK_x}));
}

TEST_F(UserBindings, ABadUserFileGivesOneLineAndTheDefaults) {
    // One text is valid JSON with an unknown key, the other is not JSON at all; both must end the
    // same way.
    for (const char* text : {R"({"buttons": {"Jump": {"keys": ["Nope"]}}})", "{ not json"}) {
        SCOPED_TRACE(text);
        // Without this the second round would also count the first one's entry.
        log_.clear();
        writeUser(text);
        InputBindings b = loadOrFail(dir_ / "content");
        EXPECT_EQ(b.button("Jump")->keys, (std::vector<SDL_Keycode>{SDLK_SPACE}));
        ASSERT_EQ(log_.entries().size(), 1u);
        EXPECT_NE(log_.entries()[0].text.find("input_bindings.json"), std::string::npos);
        EXPECT_NE(log_.entries()[0].text.find("using the default bindings"), std::string::npos);
    }
}

TEST_F(UserBindings, AMissingOrBrokenShippedFileStopsTheGameWithOneLine) {
    // Without them the keyboard and pads would do nothing at all.
    struct Case {
        const char* what;
        const char* text;  // null: no file
        const char* message;
    };
    const Case cases[] = {
        {"missing", nullptr, "input_bindings.json: cannot be read"},
        {"a syntax error", "{\"axes\": {},\n \"buttons\": {\"Jump\": {\"keys\": [\"Space\"]}}\n",
         "input_bindings.json: not valid JSON: line 3, column 1: "},
        {"an unknown key", R"({"buttons": {"Jump": {"keys": ["Nope"]}}})", "unknown key 'Nope'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir_ / "content" / "input_bindings.json";
        // SetUp wrote a good file here, and it has to go for the "missing" case to be true.
        std::filesystem::remove(file);
        if (c.text) std::ofstream(file) << c.text;
        std::string error;
        EXPECT_FALSE(InputBindings::load(dir_ / "content", log_, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// A file no reader could walk, or one that is not a file at all, must not keep the game from
// starting or make it wait: one line, and the shipped bindings.
TEST_F(UserBindings, ADeepFolderOrFifoUserFileGivesOneLineAndTheDefaults) {
    const std::filesystem::path user = dir_ / "config" / "brindlemoor" / "input_bindings.json";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* why;
    };
    // The deep file nests 200000 lists, enough to exhaust the stack of a reader that recurses, and
    // is refused at 64 levels. Opening a FIFO for reading normally blocks until something opens it
    // for writing, so the kind of file has to be known before it is opened.
    const Case cases[] = {
        {"deep", [&] { writeUser(R"({"buttons": )" + std::string(200000, '[') + std::string(200000, ']') + "}"); },
         "nested deeper than 64 levels"},
        {"folder", [&] { std::filesystem::create_directory(user); }, "is a folder"},
        {"fifo", [&] { ASSERT_EQ(mkfifo(user.c_str(), 0600), 0); }, "is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one path and leave a file or a folder behind, and mkfifo fails if
        // anything already has that name.
        std::filesystem::remove_all(user);
        log_.clear();
        c.make();
        InputBindings b = loadOrFail(dir_ / "content");
        EXPECT_EQ(b.button("Jump")->keys, (std::vector<SDL_Keycode>{SDLK_SPACE}));
        ASSERT_EQ(log_.entries().size(), 1u);
        EXPECT_NE(log_.entries()[0].text.find(c.why), std::string::npos) << log_.entries()[0].text;
        // The deep file is about 400 kB, so this also shows that its content is not quoted in the
        // entry.
        EXPECT_LT(log_.entries()[0].text.size(), 300u);
    }
}

TEST_F(UserBindings, TheShippedBindingsCoverEveryInputName) {
    // The fixture's config folder holds no player's file here, so what is checked is the shipped
    // set alone.
    InputBindings b = loadOrFail(BRINDLEMOOR_CONTENT_DIR);
    EXPECT_TRUE(log_.entries().empty());
    for (const char* axis : {"Horizontal", "Vertical", "HorizontalDirection", "VerticalDirection"})
        EXPECT_NE(b.axis(axis), nullptr) << axis;
    for (const char* button : {"Space", "E", "Escape", "Delete", "Jump", "Submit"})
        EXPECT_NE(b.button(button), nullptr) << button;
    // The whole list is compared, so the order counts too: the arrow key first, then the letter.
    EXPECT_EQ(b.axis("Horizontal")->negative, (std::vector<SDL_Keycode>{SDLK_LEFT, SDLK_a}));
}

}  // namespace
}  // namespace bm
