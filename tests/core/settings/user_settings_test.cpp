/*
 * Checks player settings at three levels: the JSON text they are read from and written to, the
 * file write that replaces a file whole or not at all, and the running system that applies a
 * change and saves it later. The first two levels are plain calls that report trouble through an
 * error string. The last starts an engine through a scene fixture, with its folders inside a
 * temporary one; two fixtures, one after the other on the same folder, stand for two runs of the
 * game. Small helpers read and write files directly, so that results on disk are judged apart from
 * the code under test.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "../../app/temp_folder.h"
#include "core/audio/audio_system.h"
#include "core/audio/silent_backend.h"
#include "core/data/write_file_atomically.h"
#include "core/settings/user_settings.h"
#include "core/settings/user_settings_system.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Makes the parent folders first, because an ofstream does not create them and would fail without
// a word. The temporary stream closes at the end of its statement, so the text is in the file on
// return.
void writeText(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// Files in `folder` other than `keep`: a temporary file left behind would show here.
std::vector<std::string> strayFiles(const fs::path& folder, const std::string& keep) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename() != keep) out.push_back(e.path().filename().string());
    return out;
}

TEST(UserSettingsTest, RoundTripsEverySettingThroughItsText) {
    UserSettings s;
    s.musicVolume = 35;
    // Both ends of the accepted range, 0 and 100, have to survive the trip too.
    s.effectsVolume = 0;
    s.voicesVolume = 100;
    s.fullScreen = false;
    s.screenShake = 40;
    s.flashes = false;
    std::string error;
    auto back = UserSettings::parse(s.toText(), "settings.json", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, s);
    // Keys left out keep their defaults.
    auto partial = UserSettings::parse(R"({"screenShake": 10})", "settings.json", error);
    ASSERT_TRUE(partial) << error;
    EXPECT_EQ(partial->screenShake, 10);
    EXPECT_EQ(partial->musicVolume, 100);
    EXPECT_TRUE(partial->flashes);
}

TEST(UserSettingsTest, AMistakeNamesTheFileThePlaceAndTheField) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{\n  \"musicVolume\": 80,\n  \"flashes\": 1\n}", "s.json: line 3, column 3: field \"flashes\": expected true or false, got 1"},
        {"{\"effectsVolume\": 101}", "s.json: line 1, column 2: field \"effectsVolume\": expected a whole percentage from 0 to 100, got 101"},
        {"{\"voicesVolume\": 50.5}", "field \"voicesVolume\": expected a whole percentage"},
        {"{\"screenShake\": -1}", "field \"screenShake\": expected a whole percentage"},
        {"{\n\"musicVolume\": \"loud\"}", "s.json: line 2, column 1: field \"musicVolume\""},
        {"{\"volume\": 3}", "field \"volume\": unknown setting"},
        {"{\"musicVolume\": 80,\n", "s.json: not valid JSON: line 2, column 1"},
        {"[1, 2]", "s.json: line 1, column 1: expected an object of settings"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(UserSettings::parse(c.text, "s.json", error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(WriteFileAtomicallyTest, ReplacesTheFileWholeAndLeavesNothingElse) {
    test::TempFolder dir("bm-atomic");
    // The folder "deep" does not exist yet: the first write has to make it, the second has to
    // replace a file that is already there.
    const fs::path file = dir / "deep" / "settings.json";
    std::string error;
    ASSERT_TRUE(writeFileAtomically(file, "first", error)) << error;
    ASSERT_TRUE(writeFileAtomically(file, "second", error)) << error;
    EXPECT_EQ(readAll(file), "second");
    EXPECT_TRUE(strayFiles(file.parent_path(), "settings.json").empty());
}

TEST(WriteFileAtomicallyTest, AFailedWriteKeepsTheOldFileAndLeavesNoPartialFile) {
    test::TempFolder dir("bm-atomic");
    const fs::path file = dir / "settings.json";
    writeText(file, "old and whole");
    // The disk fills up in the middle of the write: a file-size limit makes write() fail
    // (EFBIG) after 16 bytes.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets write()
    // return the error instead.
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // The hard limit stays as it was, so that the soft one can be raised again without special
    // rights.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool ok = writeFileAtomically(file, std::string(4096, 'x'), error);
    // The limit holds for the whole process. It is lifted before the checks, whose own output
    // could otherwise be cut off if it goes to a file.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("settings.json: not saved"), std::string::npos) << error;
    EXPECT_EQ(readAll(file), "old and whole");
    EXPECT_TRUE(strayFiles(dir.path(), "settings.json").empty());
}

TEST(WriteFileAtomicallyTest, AFileThatCannotTakeThePlaceIsReportedAndNothingIsLeft) {
    test::TempFolder dir("bm-atomic");
    std::string error;
    // Something in the way of the file: a folder of that name (the rename fails) …
    fs::create_directories(dir / "settings.json" / "inside");
    EXPECT_FALSE(writeFileAtomically(dir / "settings.json", "text", error));
    EXPECT_TRUE(fs::is_directory(dir / "settings.json" / "inside"));
    EXPECT_TRUE(strayFiles(dir.path(), "settings.json").empty());
    // … or of its folder: a plain file.
    writeText(dir / "plain", "x");
    EXPECT_FALSE(writeFileAtomically(dir / "plain" / "settings.json", "text", error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

// Engines made from options() in one test share the same settings file, while separate tests get
// separate folders.
class UserSettingsSystemTest : public ::testing::Test {
protected:
    test::TempFolder dir{"bm-user-settings"};
    fs::path file() const { return dir / "config" / UserSettings::kFileName; }
    EngineOptions options() const {
        EngineOptions o;
        o.dataDir = dir / "data";
        o.configDir = dir / "config";
        return o;
    }
};

TEST_F(UserSettingsSystemTest, ChangesApplyAtOnceAndAreFoundByTheNextRun) {
    {
        // The end of this scope is the end of the first run: destroying the fixture has to save
        // the pending change before the second run reads the file.
        test::SceneFixture f(options());
        auto& settings = *f.engine().system<UserSettingsSystem>();
        auto& audio = *f.engine().system<AudioSystem>();
        settings.setVolume(AudioBus::Music, 30);
        EXPECT_FLOAT_EQ(audio.busVolume(AudioBus::Music), 0.3f);
        // The volume must reach the backend as well as the audio system's own record; 30 percent
        // arrives there as 0.3.
        EXPECT_FLOAT_EQ(static_cast<SilentBackend&>(audio.backend()).busVolume(AudioBus::Music), 0.3f);
        settings.setScreenShake(150);  // kept within 0..100
        settings.setFlashes(false);
        // Saved once the settings rest, not at every change of a dragged slider.
        f.step(2);
        EXPECT_FALSE(fs::exists(file()));
        f.stepSeconds(0.6f);
        EXPECT_TRUE(fs::exists(file()));
        settings.setVolume(AudioBus::Voices, 70);  // still unsaved when the run ends
    }
    test::SceneFixture again(options());
    const auto& s = again.engine().system<UserSettingsSystem>()->settings();
    EXPECT_EQ(s.musicVolume, 30);
    EXPECT_EQ(s.voicesVolume, 70);
    EXPECT_EQ(s.screenShake, 100);
    EXPECT_FALSE(s.flashes);
    EXPECT_FLOAT_EQ(again.engine().system<AudioSystem>()->busVolume(AudioBus::Voices), 0.7f);
}

TEST_F(UserSettingsSystemTest, ABrokenFileGivesOneWarningAndTheDefaultsAndStaysUntilAChange) {
    writeText(file(), "{\"musicVolume\": 20,\n \"flashes\": \"no\"}\n");
    test::SceneFixture f(options());
    auto& settings = *f.engine().system<UserSettingsSystem>();
    // The musicVolume of 20 is valid but is dropped as well: one bad field rejects the whole file,
    // so no mix of read and default values arises.
    EXPECT_EQ(settings.settings(), UserSettings{});
    int warnings = 0;
    for (auto& e : f.log().entries()) warnings += e.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(f.log().contains(file().string() + ": line 2, column 2: field \"flashes\""));
    EXPECT_TRUE(f.log().contains("using the default settings"));
    // A second is longer than the rest that triggers a save, so a save without a change would have
    // overwritten the player's text by now.
    f.stepSeconds(1.0f);
    EXPECT_NE(readAll(file()).find("\"no\""), std::string::npos);
    settings.setFullScreen(false);
    EXPECT_TRUE(settings.save());
    std::string error;
    auto read = UserSettings::parse(readAll(file()), "settings.json", error);
    ASSERT_TRUE(read) << error;
    EXPECT_FALSE(read->fullScreen);
}

TEST_F(UserSettingsSystemTest, ASaveThatFailsIsSaidOnceAndTheSettingsStillHold) {
    // A folder with the settings file's own name, and not empty, makes the saves fail.
    fs::create_directories(file() / "in-the-way");
    test::SceneFixture f(options());
    auto& settings = *f.engine().system<UserSettingsSystem>();
    settings.setVolume(AudioBus::Effects, 10);
    EXPECT_FALSE(settings.save());
    settings.setVolume(AudioBus::Effects, 20);
    EXPECT_FALSE(settings.save());
    int failures = 0;
    // Both saves fail for the same reason, yet the log gets one line. The later value, 20, still
    // holds in memory.
    for (auto& e : f.log().entries()) failures += e.text.find("not saved") != std::string::npos;
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(settings.settings().effectsVolume, 20);
}

}  // namespace
}  // namespace bm
