/*
 * Builds WAV files in memory, decodes them and checks either the clip or the error text. wavFile()
 * takes a WavFormat with floats to encode, or with bytes to store as they are. Good input must
 * come out as mono floats from -1 to 1 at 44100 Hz, whatever its width, channel count or rate. Bad
 * input must give a result that is not ok and carries a message.
 */
#include "core/audio/decode_wav.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/audio/wav_bytes.h"

namespace bm {
namespace {

using test::wavFile;
using test::WavFormat;

// The tolerance 1/16384 is two steps of the 16-bit scale, which leaves room for rounding in both
// encoding and decoding. The values include both ends of the range.
TEST(DecodeWavTest, SixteenBitMonoKeepsEverySample) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    ClipResult result = decodeWav(wavFile(WavFormat{}, samples), "step");
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.clip->name(), "step");
    ASSERT_EQ(result.clip->frameCount(), 6);
    for (size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(result.clip->samples()[i], samples[i], 1.0f / 16384) << i;
}

// A sample is (byte - 128) / 128, so 64 gives -64 / 128 = -0.5.
TEST(DecodeWavTest, EightBitIsUnsignedAroundTheMiddle) {
    WavFormat format;
    format.bits = 8;
    // Raw bytes: 128 is silence, 0 is -1, 192 is +0.5.
    ClipResult result = decodeWav(wavFile(format, std::vector<std::uint8_t>{128, 0, 192, 64}));
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.clip->frameCount(), 4);
    EXPECT_FLOAT_EQ(result.clip->samples()[0], 0.0f);
    EXPECT_FLOAT_EQ(result.clip->samples()[1], -1.0f);
    EXPECT_FLOAT_EQ(result.clip->samples()[2], 0.5f);
    EXPECT_FLOAT_EQ(result.clip->samples()[3], -0.5f);
}

// Format tag 3 means IEEE float. An extensible header keeps the real tag in its sub-format field,
// so both header kinds must lead to the same samples. Frame 1 averages to (-0.5 - 0.25) / 2 =
// -0.375.
TEST(DecodeWavTest, FloatStereoIsAveragedToMono) {
    for (bool extensible : {false, true}) {
        SCOPED_TRACE(extensible ? "extensible header" : "plain header");
        WavFormat format;
        format.formatTag = 3;
        format.bits = 32;
        format.channels = 2;
        format.extensible = extensible;
        // Left, right per frame.
        ClipResult result = decodeWav(wavFile(format, std::vector<float>{1.0f, 0.0f, -0.5f, -0.25f, 0.3f, 0.3f}));
        ASSERT_TRUE(result.ok()) << result.error;
        ASSERT_EQ(result.clip->frameCount(), 3);
        EXPECT_FLOAT_EQ(result.clip->samples()[0], 0.5f);
        EXPECT_FLOAT_EQ(result.clip->samples()[1], -0.375f);
        EXPECT_FLOAT_EQ(result.clip->samples()[2], 0.3f);
    }
}

// Finite values are clamped to the nearest end, but infinity becomes 0 like NaN, not 1. Comparing
// whole vectors works because no NaN is left; a NaN would not even equal itself.
TEST(DecodeWavTest, FloatValuesOutsideTheRangeAreMadeSafe) {
    WavFormat format;
    format.formatTag = 3;
    format.bits = 32;
    ClipResult result = decodeWav(wavFile(format, std::vector<float>{3.0f, -7.0f, NAN, INFINITY}));
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.clip->samples(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.0f}));
}

TEST(DecodeWavTest, OtherRatesAreResampledKeepingTheLength) {
    // A 0.5 s ramp at 22050 Hz becomes 0.5 s at 44100 Hz with the points in between filled.
    WavFormat format;
    format.sampleRate = 22050;
    std::vector<float> ramp(11025);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / ramp.size();
    ClipResult result = decodeWav(wavFile(format, ramp));
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.clip->frameCount(), 22050);
    EXPECT_NEAR(result.clip->length(), 0.5f, 1e-6f);
    const std::vector<float>& s = result.clip->samples();
    // Twice the rate puts output 200 on input 100 and output 201 halfway between inputs 100 and
    // 101, where linear interpolation gives their mean.
    EXPECT_NEAR(s[200], ramp[100], 1e-4f);
    EXPECT_NEAR(s[201], (ramp[100] + ramp[101]) / 2, 1e-4f);

    format.sampleRate = 48000;
    // One second in, one second out: 48000 frames become 44100. The last one falls near input
    // 47999, still inside the data, so it must keep the level.
    result = decodeWav(wavFile(format, std::vector<float>(48000, 0.25f)));
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.clip->frameCount(), 44100);
    EXPECT_NEAR(result.clip->samples().back(), 0.25f, 1e-4f);
}

// RIFF follows a chunk of odd size with a pad byte that the size does not count. A reader that
// moved on by the size alone would look for the next chunk one byte early.
TEST(DecodeWavTest, UnknownChunksAndOddPaddingAreSkipped) {
    ClipResult result = decodeWav(wavFile(WavFormat{}, test::encodeSamples(WavFormat{}, {0.5f, -0.5f}), "odd"));
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.clip->frameCount(), 2);
    EXPECT_NEAR(result.clip->samples()[0], 0.5f, 1e-4f);
}

TEST(DecodeWavTest, BadFilesGiveAMessage) {
    // The body is eight zero bytes each time, so the format fields are what the decoder has to
    // object to.
    auto withFormat = [](WavFormat format) { return wavFile(format, std::vector<std::uint8_t>(8, 0)); };
    WavFormat adpcm;
    adpcm.formatTag = 2;
    WavFormat pcm24;
    pcm24.bits = 24;
    WavFormat float64;
    float64.formatTag = 3;
    float64.bits = 64;
    WavFormat noChannels;
    noChannels.channels = 0;
    WavFormat noRate;
    noRate.sampleRate = 0;
    std::vector<std::uint8_t> good = wavFile(WavFormat{}, std::vector<float>(100, 0.1f));
    // The data chunk still declares its full size, ten bytes more than are left.
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 10);
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format: the cut falls right after the
    // fmt chunk.
    std::vector<std::uint8_t> noData(good.begin(), good.begin() + 36);
    // A data chunk directly after "WAVE". The RIFF size field is 0 here and in shortFmt, yet the
    // expected messages concern the fmt chunk, so that field must not cause the rejection.
    std::vector<std::uint8_t> noFmt = {'R', 'I', 'F', 'F', 0,   0, 0, 0, 'W', 'A', 'V',
                                       'E', 'd', 'a', 't', 'a', 2, 0, 0, 0,   1,   2};
    // The fmt chunk declares 4 bytes, enough for the tag and channel count but not for the rate or
    // sample width.
    std::vector<std::uint8_t> shortFmt = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                                          'f', 'm', 't', ' ', 4, 0, 0, 0, 1,   0,   1,   0};
    std::string text = "this is not a sound at all";

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "not a WAV file"},
        {"text", std::vector<std::uint8_t>(text.begin(), text.end()), "not a WAV file"},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 12), "no fmt chunk"},
        {"no fmt", noFmt, "no fmt chunk"},
        {"short fmt", shortFmt, "fmt chunk is too short"},
        {"no data", noData, "no data chunk"},
        {"cut short", cut, "cut short"},
        {"adpcm", withFormat(adpcm), "unsupported sample format 2"},
        {"24-bit", withFormat(pcm24), "unsupported 24-bit PCM"},
        {"64-bit float", withFormat(float64), "unsupported 64-bit float"},
        {"no channels", withFormat(noChannels), "bad channel count 0"},
        {"no rate", withFormat(noRate), "bad sample rate 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipResult result = decodeWav(c.bytes);
        EXPECT_FALSE(result.ok());
        // Searches for a part of the message, so the decoder may add detail around it.
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
}

// Two sweeps over one stereo file with an extra chunk: every shorter prefix, from empty to one
// byte missing, must be refused with a message; random damage may pass or fail but must never
// yield samples out of range.
TEST(DecodeWavTest, EveryTruncationAndRandomDamageIsSurvived) {
    WavFormat format;
    format.channels = 2;
    std::vector<std::uint8_t> good = wavFile(format, test::encodeSamples(format, std::vector<float>(64, 0.5f)), "meta");
    for (size_t length = 0; length < good.size(); ++length) {
        std::vector<std::uint8_t> prefix(good.begin(), good.begin() + static_cast<long>(length));
        ClipResult result = decodeWav(prefix);
        // A prefix is only accepted when it ends on a whole frame inside an intact data chunk,
        // which a cut never gives here (the data chunk's size is then wrong).
        EXPECT_FALSE(result.ok()) << "accepted a file cut to " << length << " bytes";
        EXPECT_FALSE(result.error.empty());
    }
    // A fixed seed gives the same damage on every run, so a failing round can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::uint8_t> damaged = good;
        // Up to four bytes change per round; the same position may be drawn twice, or a byte be
        // given its old value.
        for (int k = 0; k < 4; ++k) damaged[rng() % damaged.size()] = static_cast<std::uint8_t>(rng());
        ClipResult result = decodeWav(damaged);
        if (result.ok()) {
            // A damaged file can still decode, for instance when only sample bytes were hit. The
            // comparison is false for NaN too, and ASSERT stops at the first bad sample.
            for (float s : result.clip->samples()) ASSERT_TRUE(s >= -1.0f && s <= 1.0f);
        } else {
            EXPECT_FALSE(result.error.empty());
        }
    }
}

}  // namespace
}  // namespace bm
