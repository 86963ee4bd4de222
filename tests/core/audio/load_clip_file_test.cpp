/*
 * Runs loadClipFile on small JSON and WAV files that the tests write themselves, then compares the
 * returned ClipResult with an expected clip or an expected error text. The fixture gives a test
 * its own temporary folder with a "sounds" subfolder, so one test's files can't be found by
 * another. Success cases compare the clip with values worked out by hand or with synthesize called
 * directly. Failure cases go through a table, and the log must stay empty because errors travel in
 * the result.
 */
#include "core/audio/load_clip_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/audio/synth_params.h"
#include "core/audio/wav_bytes.h"
#include "core/log/log.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

class LoadClipFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs this writable string; afterwards
        // the same string holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "bm-clips-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        sounds_ = root_ / "sounds";
        fs::create_directories(sounds_);
        log_.setEcho(false);
    }
    void TearDown() override { fs::remove_all(root_); }

    // The stream is a temporary, so it is flushed and closed when the statement ends and the
    // loader sees a complete file. Writing to an existing path replaces its content, which the
    // error table relies on when it reuses one name.
    fs::path write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // The clip's expected name is the stem given here, because loadClipFile derives it from the
    // file name and the JSON carries no name.
    fs::path writeClip(const std::string& name, const std::string& json) {
        return write(sounds_ / (name + ".json"), json);
    }
    void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    fs::path root_, sounds_;
    Log log_;
};

TEST_F(LoadClipFileTest, SynthClipIsMadeFromItsFieldsAndNamedAfterTheFile) {
    fs::path path = writeClip("jump", R"({
        "waveform": "square", "frequency": 320, "slide": 2000, "duration": 0.2,
        "attack": 0.0, "decay": 0.05, "sustain": 0.5, "release": 0.05,
        "volume": 0.4, "dutyCycle": 0.25, "vibratoDepth": 0.5, "vibratoRate": 8, "seed": 3 })");
    ClipResult result = loadClipFile(path);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.clip->name(), "jump");
    EXPECT_NEAR(result.clip->length(), 0.2f, 1e-4f);

    // The loader fills SynthParams and nothing else: the same clip comes from code.
    SynthParams p;
    p.waveform = Waveform::Square;
    p.frequency = 320;
    p.slide = 2000;
    p.duration = 0.2f;
    p.attack = 0;
    p.decay = 0.05f;
    p.sustain = 0.5f;
    p.release = 0.05f;
    p.volume = 0.4f;
    p.dutyCycle = 0.25f;
    p.vibratoDepth = 0.5f;
    p.vibratoRate = 8;
    p.seed = 3;
    // The comparison is exact, sample by sample. It can hold because synthesize gives the same
    // output for the same parameters, so one field read wrongly that alters the sound shows up
    // here.
    EXPECT_EQ(result.clip->samples(), synthesize(p).samples());
    EXPECT_TRUE(log_.entries().empty());
}

TEST_F(LoadClipFileTest, NotesMakeAMusicLoop) {
    // The lengths add up: 0.5 + 0.25 + 0.25 = 1.0 second. The middle note has frequency 0, a rest,
    // and still takes up its time.
    fs::path path = writeClip("bed", R"({"waveform": "triangle", "notes": [[262, 0.5], [0, 0.25], [392, 0.25]]})");
    ClipResult result = loadClipFile(path);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_NEAR(result.clip->length(), 1.0f, 1e-4f);
}

TEST_F(LoadClipFileTest, WavClipReadsTheFileBesideItWithItsVolume) {
    // Three samples in one channel make three frames. Samples are stored as 16 bits, where one
    // step is about 0.00003, so the 1e-4 tolerance covers the rounding.
    writeBytes(sounds_ / "step.wav", test::wavFile(test::WavFormat{}, std::vector<float>{0.5f, -0.5f, 0.25f}));
    ClipResult plain = loadClipFile(writeClip("step", R"({"wav": "step.wav"})"));
    ASSERT_TRUE(plain.ok()) << plain.error;
    EXPECT_EQ(plain.clip->name(), "step");
    ASSERT_EQ(plain.clip->frameCount(), 3);
    EXPECT_NEAR(plain.clip->samples()[0], 0.5f, 1e-4f);

    // A second clip shares the same WAV under another name. Volume 0.5 halves the samples: 0.5
    // becomes 0.25 and 0.25 becomes 0.125.
    ClipResult quiet = loadClipFile(writeClip("stepQuiet", R"({"wav": "step.wav", "volume": 0.5})"));
    ASSERT_TRUE(quiet.ok()) << quiet.error;
    EXPECT_EQ(quiet.clip->name(), "stepQuiet");
    EXPECT_NEAR(quiet.clip->samples()[0], 0.25f, 1e-4f);
    EXPECT_NEAR(quiet.clip->samples()[2], 0.125f, 1e-4f);
}

TEST_F(LoadClipFileTest, ErrorsNameTheFileTheClipAndTheField) {
    // The targets of the path cases exist on disk, so "must be a plain file name" has to come from
    // the form of the name and not from a failed lookup.
    write(root_ / "outside.wav", "RIFF");
    fs::create_directories(sounds_ / "sub");
    writeBytes(sounds_ / "sub" / "deep.wav", test::wavFile(test::WavFormat{}, std::vector<float>{0.1f}));
    write(sounds_ / "broken.wav", "RIFF....WAVEjunk");
    // A folder with a WAV name must be reported like a missing file, so the loader can't be
    // content that the path exists.
    fs::create_directories(sounds_ / "folder.wav");

    struct Case {
        const char* json;
        const char* field;  // empty when the error is about the whole file
        // A part of the expected error, looked up anywhere in the text, so the wording around it
        // may change freely.
        const char* message;
    };
    // Some rows fix which problem wins. "step.wav" is never written in this test, yet the row that
    // names it expects the complaint about "frequency", so the field check has to win over the
    // missing file. The two notes of 100 seconds are each below the limit but total 200, more than
    // 120.
    const std::vector<Case> cases = {
        {R"({"frequncy": 440})", "frequncy", "unknown field"},
        {R"({"frequency": "high"})", "frequency", "expected a number, got a string"},
        {R"({"duration": true})", "duration", "expected a number, got true/false"},
        {R"({"volume": 1.5})", "volume", "must be between 0 and 1, got 1.5"},
        {R"({"frequency": 0})", "frequency", "must be between 1 and 22050"},
        {R"({"waveform": "sawtooth"})", "waveform", "unknown waveform \"sawtooth\""},
        {R"({"waveform": 2})", "waveform", "expected a waveform name, got a number"},
        {R"({"seed": -1})", "seed", "whole number"},
        {R"({"seed": 1.5})", "seed", "whole number"},
        {R"({"slide": 10, "endFrequency": 100})", "endFrequency", "either"},
        {R"({"notes": [[440, 0.1]], "duration": 1})", "duration", "not used with \"notes\""},
        {R"({"notes": []})", "notes", "an empty list"},
        {R"({"notes": [[440, 0.1], [440]]})", "notes[1]", "expected [frequency, duration]"},
        {R"({"notes": [[440, "long"]]})", "notes[0] duration", "expected a number"},
        {R"({"notes": [[100, 100], [100, 100]]})", "notes", "more than 120"},
        {R"({"wav": "../outside.wav"})", "wav", "must be a plain file name"},
        {R"({"wav": "sub/deep.wav"})", "wav", "must be a plain file name"},
        {R"({"wav": "/etc/passwd"})", "wav", "must be a plain file name"},
        {R"({"wav": ".."})", "wav", "must be a plain file name"},
        {R"({"wav": ""})", "wav", "must be a plain file name"},
        {R"({"wav": "missing.wav"})", "wav", "no file \"missing.wav\""},
        {R"({"wav": "folder.wav"})", "wav", "no file \"folder.wav\""},
        {R"({"wav": 3})", "wav", "expected a file name"},
        {R"({"wav": "broken.wav"})", "wav", "broken.wav: "},
        {R"({"wav": "step.wav", "frequency": 440})", "frequency", "does not apply to a WAV clip"},
        {R"({"frequency": 440,)", "", "not valid JSON"},
        {R"([440, 0.2])", "", "expected an object of fields, got a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Entries left by an earlier row would otherwise fail the check at the end of this one.
        log_.clear();
        fs::path path = writeClip("bad", c.json);
        ClipResult result = loadClipFile(path);
        ASSERT_FALSE(result.ok());
        const std::string& e = result.error;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix: the full path, then the clip name.
        EXPECT_EQ(e.rfind(path.string() + ": sound clip \"bad\"", 0), 0u) << e;
        // An empty field string marks an error about the whole file, where no field name can be
        // expected.
        if (*c.field) {
            EXPECT_NE(e.find(std::string("field \"") + c.field + "\""), std::string::npos) << e;
        }
        EXPECT_NE(e.find(c.message), std::string::npos) << e;
        EXPECT_EQ(e.find('\n'), std::string::npos) << "one line";
        EXPECT_TRUE(log_.entries().empty()) << "returned, not also logged: the caller reports it once";
    }
}

TEST_F(LoadClipFileTest, MissingFileIsAnErrorNotACrash) {
    // Nothing writes this file, so the path is valid but the read fails.
    ClipResult result = loadClipFile(sounds_ / "nothing.json");
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("nothing.json"), std::string::npos);
    EXPECT_NE(result.error.find("cannot be read"), std::string::npos) << result.error;
    EXPECT_TRUE(log_.entries().empty());
}

}  // namespace
}  // namespace bm
