/*
 * Checks synthesize by measuring the samples it returns instead of comparing them with stored
 * recordings. Loudness is measured with peak and rms, pitch by counting zero crossings, and the
 * envelope from the magnitude of a square wave. The flat helper switches the envelope off so that
 * a test can vary one thing at a time. Further tests cover repeatability, out-of-range input and
 * the waveform names.
 */
#include "core/audio/synth_params.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace bm {
namespace {

float peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// The sum is kept in double so that many small squares don't lose precision. The end is cut to the
// size of the buffer, and an empty range gives 0 instead of a division by zero.
float rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return to > from ? static_cast<float>(std::sqrt(sum / double(to - from))) : 0.0f;
}

// Rising zero crossings in [from, to): one per period of a tone.
int risingCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int count = 0;
    // Starts at 1 at the earliest because it looks at the previous sample. Counting a zero as
    // already risen keeps a crossing that lands exactly on 0 from being counted twice.
    for (size_t i = std::max<size_t>(from, 1); i < to; ++i) count += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return count;
}

// A tone at full, constant level: without attack, decay and release, and with sustain and volume
// at 1, the samples are the bare waveform.
SynthParams flat(Waveform waveform, float frequency, float duration) {
    SynthParams p;
    p.waveform = waveform;
    p.frequency = frequency;
    p.duration = duration;
    p.attack = p.decay = p.release = 0.0f;
    p.sustain = 1.0f;
    p.volume = 1.0f;
    return p;
}

TEST(SynthParamsTest, GameSoundsHaveTheirLengthAndAreAudibleWithinRange) {
    SynthParams jump;  // square rising quickly
    jump.frequency = 300;
    // Slide is in Hz per second: 300 + 2400 x 0.18 ends at 732 Hz.
    jump.slide = 2400;
    jump.duration = 0.18f;
    SynthParams coin;
    // The notes set the length, 0.08 + 0.25 = 0.33 seconds, which is the value the table expects.
    coin.notes = {{988, 0.08f}, {1319, 0.25f}};
    SynthParams hurt;
    hurt.waveform = Waveform::Noise;
    hurt.frequency = 9000;
    hurt.endFrequency = 2000;
    hurt.duration = 0.3f;
    SynthParams land = flat(Waveform::Triangle, 120, 0.1f);
    land.slide = -600;
    SynthParams bed;  // a music loop with a rest and vibrato
    bed.waveform = Waveform::Sine;
    bed.vibratoDepth = 0.3f;
    bed.vibratoRate = 5;
    // Frequency 0 is a rest that counts towards the length: 0.5 + 0.25 + 0.5 + 0.75 = 2 seconds.
    bed.notes = {{262, 0.5f}, {0, 0.25f}, {330, 0.5f}, {392, 0.75f}};
    SynthParams saw = flat(Waveform::Saw, 110, 0.4f);

    struct Case {
        const char* name;
        SynthParams params;
        float length;
    };
    const std::vector<Case> cases = {{"jump", jump, 0.18f}, {"coin", coin, 0.33f}, {"hurt", hurt, 0.3f},
                                     {"land", land, 0.1f},  {"bed", bed, 2.0f},    {"saw", saw, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioClip clip = synthesize(c.params, c.name);
        EXPECT_EQ(clip.name(), c.name);
        // The frame count is the length times the sample rate rounded to the nearest whole frame;
        // plain truncation could lose a frame to float error.
        EXPECT_EQ(clip.frameCount(), static_cast<int>(std::lround(c.length * AudioClip::kSampleRate)));
        EXPECT_NEAR(clip.length(), c.length, 1.0f / AudioClip::kSampleRate);
        EXPECT_LE(peak(clip.samples()), 1.0f);
        // Rules out a clip that has the right length but is silent or nearly so.
        EXPECT_GT(rms(clip.samples()), 0.05f);
    }
}

TEST(SynthParamsTest, ToneHasTheAskedFrequencyAndSlideReachesItsEnd) {
    AudioClip tone = synthesize(flat(Waveform::Sine, 441, 1.0f));
    // One crossing per period over one second gives the frequency directly. The tolerance of 1
    // allows for a period cut at either end.
    EXPECT_NEAR(risingCrossings(tone.samples(), 0, tone.samples().size()), 441, 1);

    SynthParams sweep = flat(Waveform::Sine, 200, 1.0f);
    sweep.endFrequency = 800;
    AudioClip up = synthesize(sweep);
    // A tenth of a second. The sweep gains 600 Hz per second, so the first tenth runs from 200 to
    // 260 Hz, averaging 230, or 23 periods; the last averages 770 Hz, or 77.
    const size_t tenth = AudioClip::kSampleRate / 10;
    // Average frequency over the first and last tenth of a linear 200 -> 800 Hz sweep.
    EXPECT_NEAR(risingCrossings(up.samples(), 0, tenth), 23, 2);
    EXPECT_NEAR(risingCrossings(up.samples(), up.samples().size() - tenth, up.samples().size()), 77, 2);

    SynthParams slide = flat(Waveform::Square, 1000, 0.5f);
    slide.slide = -1600;  // reaches 200 Hz at the end
    AudioClip down = synthesize(slide);
    // From 1000 to 840 Hz in the first tenth averages 920 Hz, so 92 periods. The last tenth runs
    // from 360 to 200 Hz, averaging 280, so 28.
    EXPECT_NEAR(risingCrossings(down.samples(), 0, tenth), 92, 2);
    EXPECT_NEAR(risingCrossings(down.samples(), down.samples().size() - tenth, down.samples().size()), 28, 2);
}

TEST(SynthParamsTest, EnvelopeShapesTheLevel) {
    // A square wave has magnitude volume x envelope at every sample, so the envelope reads off directly.
    SynthParams p = flat(Waveform::Square, 100, 1.0f);
    p.attack = 0.1f;
    p.decay = 0.1f;
    p.sustain = 0.5f;
    p.release = 0.2f;
    p.volume = 0.8f;
    AudioClip clip = synthesize(p);
    // Turns a time in seconds into a sample index and drops the sign, since the square wave
    // alternates between plus and minus the same level.
    auto level = [&](float t) { return std::fabs(clip.samples()[size_t(t * AudioClip::kSampleRate)]); };
    EXPECT_NEAR(level(0.05f), 0.8f * 0.5f, 1e-3f);   // half-way up the attack
    EXPECT_NEAR(level(0.15f), 0.8f * 0.75f, 1e-3f);  // half-way down the decay
    EXPECT_NEAR(level(0.5f), 0.8f * 0.5f, 1e-3f);    // sustain
    // Release takes the last 0.2 seconds, from 0.8 to 1.0, and falls from the sustain level 0.5 to
    // 0, so 0.9 is at 0.25.
    EXPECT_NEAR(level(0.9f), 0.8f * 0.25f, 1e-3f);   // half-way through the release
    EXPECT_LT(std::fabs(clip.samples().back()), 1e-3f);
}

TEST(SynthParamsTest, NotesPlayInOrderAndRestsAreSilent) {
    // Frequency and duration are both 0 here because the notes supply them; a clip built from the
    // outer values would be empty.
    SynthParams p = flat(Waveform::Sine, 0, 0);
    p.notes = {{441, 0.5f}, {0, 0.25f}, {882, 0.5f}};
    AudioClip clip = synthesize(p);
    const std::vector<float>& s = clip.samples();
    ASSERT_EQ(s.size(), size_t(1.25 * AudioClip::kSampleRate));
    const size_t half = AudioClip::kSampleRate / 2, quarter = AudioClip::kSampleRate / 4;
    // 441 Hz for half a second is 220.5 periods, and the last note, 882 Hz for the same time, is
    // 441.
    EXPECT_NEAR(risingCrossings(s, 0, half), 220, 2);
    // A rest must be exactly zero, not just quiet.
    EXPECT_EQ(peak(std::vector<float>(s.begin() + half, s.begin() + half + quarter)), 0.0f);
    EXPECT_NEAR(risingCrossings(s, half + quarter, s.size()), 441, 2);
}

TEST(SynthParamsTest, SameParametersGiveTheSameSamples) {
    SynthParams noise;
    noise.waveform = Waveform::Noise;
    noise.frequency = 12000;
    noise.duration = 0.25f;
    noise.seed = 42;
    AudioClip a = synthesize(noise);
    AudioClip b = synthesize(noise);
    // Noise is the waveform most likely to differ between runs, so equality here means that it
    // depends on the parameters and seed alone.
    EXPECT_EQ(a.samples(), b.samples());
    EXPECT_GT(rms(a.samples()), 0.1f);
    noise.seed = 43;
    // A different seed has to change the noise, or the equality above would prove little.
    EXPECT_NE(synthesize(noise).samples(), a.samples());
}

TEST(SynthParamsTest, NonsenseParametersAreClampedNotFatal) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    SynthParams p;
    p.frequency = 1e9f;
    p.slide = nan;
    p.attack = -1;
    p.decay = inf;
    p.sustain = 7;
    p.release = nan;
    p.volume = 50;
    p.dutyCycle = -3;
    p.vibratoDepth = inf;
    p.vibratoRate = nan;
    // The one sensible value. The clip must keep this length, 2205 frames at 44100 Hz, however bad
    // the other fields are.
    p.duration = 0.05f;
    AudioClip clip = synthesize(p);
    EXPECT_EQ(clip.frameCount(), static_cast<int>(std::lround(0.05 * AudioClip::kSampleRate)));
    for (float s : clip.samples()) ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 1.0f);

    SynthParams empty;
    // A negative length gives an empty clip instead of a huge size from a negative frame count.
    empty.duration = -2;
    EXPECT_EQ(synthesize(empty).frameCount(), 0);

    SynthParams tooLong;
    // Together 200 seconds, which is cut to kMaxLength.
    tooLong.notes = {{100, 100.0f}, {100, 100.0f}};
    EXPECT_EQ(synthesize(tooLong).length(), SynthParams::kMaxLength);
}

TEST(SynthParamsTest, WaveformNamesRoundTrip) {
    for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise})
        EXPECT_EQ(waveformFromName(waveformName(w)), w);
    // Names are matched with their case, and an unknown or empty name gives no value instead of a
    // default waveform.
    EXPECT_FALSE(waveformFromName("Sine").has_value());
    EXPECT_FALSE(waveformFromName("").has_value());
}

}  // namespace
}  // namespace bm
