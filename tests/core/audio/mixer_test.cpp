/*
 * Drives the Mixer by hand: a test starts voices with play, pulls blocks of frames with mix, and
 * checks the numbers that come out. Clips with constant or ramp samples make the expected output
 * easy to compute, since a constant reveals gain and a ramp reveals position. Changes to a voice
 * are heard in the next mix, so the order of play, change and mix calls matters. The final test
 * moves mix to a second thread while the main thread keeps changing voices.
 */
#include "core/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "core/audio/synth_params.h"

namespace bm {
namespace {

// With the same value at each frame, the output shows the voice's gain directly, and a count of
// non-zero frames shows how long it played.
std::shared_ptr<const AudioClip> constantClip(float value, int frames) {
    return std::make_shared<AudioClip>("constant", std::vector<float>(size_t(frames), value));
}

// Sample i holds i / frames: every position in the clip can be read back from the output.
std::shared_ptr<const AudioClip> rampClip(int frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[size_t(i)] = static_cast<float>(i) / frames;
    return std::make_shared<AudioClip>("ramp", std::move(s));
}

// The buffer starts at zero because mix adds to what it is given; the result is therefore just the
// voices' own sum.
std::vector<float> mixFrames(Mixer& mixer, int frames) {
    std::vector<float> out(size_t(frames), 0.0f);
    mixer.mix(out.data(), frames);
    return out;
}

// Gives the number of frames a constant clip was heard, provided its value and volume are not
// zero.
int countNonZero(const std::vector<float>& s) {
    int n = 0;
    for (float v : s) n += v != 0.0f;
    return n;
}

// A click is a large jump between neighbouring samples, so this is the measure for it. Buffers
// with fewer than two samples give 0.
float largestStep(const std::vector<float>& s) {
    float step = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
}

TEST(MixerTest, PlayingVoicesAreSummedAndScaledByVolume) {
    Mixer mixer;
    mixer.play(constantClip(0.5f, 1000));
    mixer.play(constantClip(0.5f, 1000), {.volume = 0.5f});
    // A voice at volume 0 adds nothing to the sum but still plays, which is why the count below is
    // 3.
    mixer.play(constantClip(1.0f, 1000), {.volume = 0.0f});
    std::vector<float> out(500, 0.1f);  // mix adds to what is there
    mixer.mix(out.data(), 500);
    // 0.1 was there before, the first voice adds 0.5 x 1 and the second 0.5 x 0.5, so the sum is
    // 0.85.
    for (float v : out) ASSERT_FLOAT_EQ(v, 0.1f + 0.5f + 0.25f);
    EXPECT_EQ(mixer.playingCount(), 3);
}

TEST(MixerTest, VolumeOutsideTheRangeIsClamped) {
    Mixer mixer;
    // Volume 3 is clamped to 1 and gives 0.5; volume -1 is clamped to 0 and gives nothing, not an
    // inverted wave that would cancel the first.
    mixer.play(constantClip(0.5f, 100), {.volume = 3.0f});
    mixer.play(constantClip(0.5f, 100), {.volume = -1.0f});
    for (float v : mixFrames(mixer, 100)) ASSERT_FLOAT_EQ(v, 0.5f);
}

TEST(MixerTest, AVoiceEndsWithItsClipUnlessItLoops) {
    Mixer mixer;
    auto clip = rampClip(100);
    Mixer::VoiceId once = mixer.play(clip);
    EXPECT_TRUE(mixer.isPlaying(once));
    // The block is longer than the clip, so the end falls inside a single mix call and the
    // remaining 150 frames must stay untouched.
    std::vector<float> out = mixFrames(mixer, 250);
    for (int i = 0; i < 100; ++i) ASSERT_FLOAT_EQ(out[size_t(i)], i / 100.0f);
    for (int i = 100; i < 250; ++i) ASSERT_EQ(out[size_t(i)], 0.0f);
    EXPECT_FALSE(mixer.isPlaying(once));

    Mixer::VoiceId looped = mixer.play(clip, {.loop = true});
    out = mixFrames(mixer, 250);
    EXPECT_TRUE(mixer.isPlaying(looped));
    // 250 frames are two and a half passes of 100, so the voice is left at position 50 for the
    // next step.
    for (int i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(out[size_t(i)], (i % 100) / 100.0f) << i;

    // Turning the loop off lets the clip finish its current pass.
    mixer.setLoop(looped, false);
    out = mixFrames(mixer, 100);
    EXPECT_EQ(countNonZero(out), 50);  // the rest of the pass: positions 50..99
    EXPECT_FALSE(mixer.isPlaying(looped));
}

TEST(MixerTest, PitchResamplesWithInterpolation) {
    Mixer mixer;
    mixer.play(constantClip(1.0f, 1000), {.pitch = 2.0f});
    // At pitch 2 the voice moves two samples per output frame, so 1000 samples last 500 frames.
    EXPECT_EQ(countNonZero(mixFrames(mixer, 2000)), 500);

    // The earlier voice ended inside the previous block, so the count belongs to this one alone:
    // 1000 samples at half a sample per frame last 2000 frames.
    mixer.play(constantClip(1.0f, 1000), {.pitch = 0.5f});
    EXPECT_EQ(countNonZero(mixFrames(mixer, 3000)), 2000);

    // Half speed lands between samples every other frame.
    mixer.play(rampClip(100), {.pitch = 0.5f});
    // Frame 1 reads position 0.5, midway between 0 and 0.01, which gives 0.005. Frame 5 reads
    // position 2.5 and gives 0.025.
    std::vector<float> out = mixFrames(mixer, 6);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.005f);
    EXPECT_FLOAT_EQ(out[2], 0.01f);
    EXPECT_FLOAT_EQ(out[5], 0.025f);
}

TEST(MixerTest, ALoopIsSeamlessBetweenSamples) {
    // Between the last and the first sample a looping clip must blend into its start, not
    // into silence: a constant clip stays constant at any pitch.
    Mixer mixer;
    // At 0.3 samples per frame the position falls between samples 99 and 0 near the wrap: frame
    // 331 is at 99.3. A blend with silence there would give 0.7 instead of 1.
    mixer.play(constantClip(1.0f, 100), {.pitch = 0.3f, .loop = true});
    for (float v : mixFrames(mixer, 1000)) ASSERT_FLOAT_EQ(v, 1.0f);
}

TEST(MixerTest, OutputRateChangesHowFastClipsPlay) {
    // The output runs at half the clip's sample rate, so the voice must advance two samples per
    // frame to keep its speed, and 1000 samples last 500 frames.
    Mixer mixer(22050);
    mixer.play(constantClip(1.0f, 1000));
    EXPECT_EQ(countNonZero(mixFrames(mixer, 1000)), 500);
}

TEST(MixerTest, StopFadesOutWithoutAClick) {
    Mixer mixer;
    // Looping keeps the clip from ending by itself, so the silence at the end can come only from
    // stop.
    Mixer::VoiceId voice = mixer.play(constantClip(1.0f, 44100), {.loop = true});
    std::vector<float> out = mixFrames(mixer, 64);
    mixer.stop(voice);
    EXPECT_FALSE(mixer.isPlaying(voice)) << "a stopped voice counts as stopped at once";
    // Twice the ramp length: the first half holds the fade and the second half must be exactly
    // silent.
    std::vector<float> tail = mixFrames(mixer, Mixer::kRampFrames * 2);
    // Joining both blocks puts the boundary between them under the step check too, and that is
    // where a click would appear.
    out.insert(out.end(), tail.begin(), tail.end());
    EXPECT_LE(largestStep(out), 1.0f / Mixer::kRampFrames + 1e-6f);
    EXPECT_GT(tail[0], 0.9f) << "the fade starts where the sound was";
    for (size_t i = Mixer::kRampFrames; i < tail.size(); ++i) ASSERT_EQ(tail[i], 0.0f);
}

TEST(MixerTest, StopOfALoudToneStaysBelowAClick) {
    SynthParams p;
    p.waveform = Waveform::Sine;
    p.frequency = 220;
    p.duration = 1.0f;
    // With no attack, decay or release the level is constant, so steps in the output come from the
    // sine itself or from the fade.
    p.attack = p.decay = p.release = 0.0f;
    p.sustain = 1.0f;
    p.volume = 1.0f;
    auto tone = std::make_shared<AudioClip>(synthesize(p));
    // The tone's own steepest step, to tell the tone from a click.
    const float toneStep = largestStep(tone->samples());
    Mixer mixer;
    Mixer::VoiceId voice = mixer.play(tone, {.loop = true});
    std::vector<float> out = mixFrames(mixer, 111);  // stop near a peak of the sine
    mixer.stop(voice);
    std::vector<float> tail = mixFrames(mixer, 1000);
    out.insert(out.end(), tail.begin(), tail.end());
    // During the fade both the tone and the gain move. The tone adds at most its own step, and the
    // gain, changing by 1 / kRampFrames on a signal no larger than 1, adds at most that much.
    EXPECT_LE(largestStep(out), toneStep + 1.0f / Mixer::kRampFrames);
    EXPECT_EQ(countNonZero(std::vector<float>(tail.begin() + Mixer::kRampFrames, tail.end())), 0);
}

TEST(MixerTest, VolumeChangesRampInsteadOfJumping) {
    Mixer mixer;
    Mixer::VoiceId voice = mixer.play(constantClip(1.0f, 44100), {.loop = true});
    std::vector<float> out = mixFrames(mixer, 10);
    mixer.setVolume(voice, 0.5f);
    std::vector<float> after = mixFrames(mixer, Mixer::kRampFrames);
    out.insert(out.end(), after.begin(), after.end());
    EXPECT_LE(largestStep(out), 1.0f / Mixer::kRampFrames + 1e-6f);
    // The gain moves by 1 / kRampFrames per frame and has already moved once at the first frame.
    // Going from 1 to 0.5 takes half the ramp length, so the midpoint sample has arrived and the
    // rest stays there.
    EXPECT_FLOAT_EQ(after[0], 1.0f - 1.0f / Mixer::kRampFrames);
    EXPECT_FLOAT_EQ(after[Mixer::kRampFrames / 2], 0.5f);
    EXPECT_FLOAT_EQ(after.back(), 0.5f);

    // Only the latest of several changes between two mixes counts.
    mixer.setVolume(voice, 0.0f);
    // 2.0 is clamped to 1, so the gain climbs from 0.5 and is back at full level before the block
    // ends. Had the 0 counted, the last sample would be silent.
    mixer.setVolume(voice, 2.0f);
    EXPECT_FLOAT_EQ(mixFrames(mixer, Mixer::kRampFrames).back(), 1.0f);
}

TEST(MixerTest, AVoiceStoppedBeforeAnyMixIsNeverHeard) {
    // With a single voice slot, the second play succeeds only if the stop really freed it.
    Mixer mixer(AudioClip::kSampleRate, 1);
    Mixer::VoiceId voice = mixer.play(constantClip(1.0f, 100));
    mixer.stop(voice);
    EXPECT_FALSE(mixer.isPlaying(voice));
    // Its only voice slot is free again at once.
    Mixer::VoiceId next = mixer.play(constantClip(0.25f, 100));
    ASSERT_NE(next, Mixer::kNoVoice);
    // The slot is reused but its id is not, so an old id can't control the voice that took its
    // place.
    EXPECT_NE(next, voice);
    for (float v : mixFrames(mixer, 100)) ASSERT_FLOAT_EQ(v, 0.25f);
}

TEST(MixerTest, PlaysAreRefusedWhenEveryVoiceIsBusyOrTheClipIsEmpty) {
    Mixer mixer(AudioClip::kSampleRate, 2);
    // A null clip and a clip without samples are both refused without using a slot: the two plays
    // that follow still fit into the two voices.
    EXPECT_EQ(mixer.play(nullptr), Mixer::kNoVoice);
    EXPECT_EQ(mixer.play(std::make_shared<AudioClip>()), Mixer::kNoVoice);
    Mixer::VoiceId shortVoice = mixer.play(constantClip(0.1f, 10));
    Mixer::VoiceId longVoice = mixer.play(constantClip(0.1f, 1000));
    EXPECT_NE(shortVoice, Mixer::kNoVoice);
    EXPECT_NE(longVoice, Mixer::kNoVoice);
    EXPECT_EQ(mixer.play(constantClip(0.1f, 10)), Mixer::kNoVoice);
    // Twenty frames outlast the clip of 10 but not the one of 1000, so exactly one slot becomes
    // free.
    mixFrames(mixer, 20);  // the short clip ends
    EXPECT_FALSE(mixer.isPlaying(shortVoice));
    EXPECT_TRUE(mixer.isPlaying(longVoice));
    EXPECT_NE(mixer.play(constantClip(0.1f, 10)), Mixer::kNoVoice);
}

TEST(MixerTest, UnknownVoicesAreIgnored) {
    Mixer mixer;
    Mixer::VoiceId voice = mixer.play(constantClip(0.5f, 100));
    // One id is the "no voice" value that a refused play returns, the other was never handed out.
    // Calls with either must leave the real voice as it was.
    for (Mixer::VoiceId other : {Mixer::kNoVoice, voice + 1000}) {
        mixer.stop(other);
        mixer.setVolume(other, 0.0f);
        mixer.setPitch(other, 4.0f);
        EXPECT_FALSE(mixer.isPlaying(other));
    }
    for (float v : mixFrames(mixer, 100)) ASSERT_FLOAT_EQ(v, 0.5f);
}

TEST(MixerTest, StopAllSilencesEveryVoice) {
    Mixer mixer;
    std::vector<Mixer::VoiceId> voices;
    for (int i = 0; i < 5; ++i) voices.push_back(mixer.play(constantClip(0.1f, 44100), {.loop = true}));
    mixFrames(mixer, 100);
    mixer.stopAll();
    // Stopped voices leave the count at once, although their fade still has to be mixed.
    EXPECT_EQ(mixer.playingCount(), 0);
    // This block carries the fade and is thrown away; silence is required from the frame after it.
    mixFrames(mixer, Mixer::kRampFrames);
    for (float v : mixFrames(mixer, 100)) ASSERT_EQ(v, 0.0f);
}

TEST(MixerTest, TheClipIsKeptUntilTheVoiceHasFinished) {
    Mixer mixer(AudioClip::kSampleRate, 1);
    // A weak pointer observes the clip without owning it, so it expires when the last owner, here
    // the mixer, lets go.
    std::weak_ptr<const AudioClip> watched;
    {
        // The inner scope drops the test's own reference, leaving the mixer's as the one that
        // keeps the clip alive.
        auto clip = constantClip(0.5f, 100);
        watched = clip;
        mixer.play(clip);
    }
    EXPECT_FALSE(watched.expired()) << "the mixer must hold the clip while it may play";
    mixFrames(mixer, 50);
    EXPECT_FALSE(watched.expired());
    // 150 frames have now been mixed for a clip of 100, so the voice is over, but its slot may
    // still hold the clip.
    mixFrames(mixer, 100);
    // Released on the main thread when its slot is next needed.
    mixer.play(constantClip(0.1f, 10));
    EXPECT_TRUE(watched.expired());
}

// The audio thread mixes while the main thread plays, changes and stops voices: the
// hand-over must neither crash nor leave voices behind (run under TSan to check the locking).
TEST(MixerTest, MainAndAudioThreadsShareTheMixer) {
    // Eight voices at 0.1 each can sum to no more than 0.8, which is the bound the audio thread
    // checks.
    Mixer mixer(AudioClip::kSampleRate, 8);
    auto clip = constantClip(0.1f, 300);
    std::atomic<bool> done = false;
    std::atomic<bool> finite = true;
    std::thread audio([&] {
        std::vector<float> block(128);
        while (!done) {
            // The block is reused, and since mix adds, leftovers from the previous round would
            // grow past the bound.
            std::fill(block.begin(), block.end(), 0.0f);
            mixer.mix(block.data(), 128);
            for (float v : block)
                if (!std::isfinite(v) || std::fabs(v) > 0.8f + 1e-4f) finite = false;
        }
    });
    std::vector<Mixer::VoiceId> voices;
    for (int i = 0; i < 20000; ++i) {
        // Every third round plays, and those with an even index loop. When all slots are busy,
        // play returns kNoVoice; that id is stored too, so the calls below also cover unknown ids.
        if (i % 3 == 0) voices.push_back(mixer.play(clip, {.volume = 1.0f, .loop = i % 2 == 0}));
        if (!voices.empty()) {
            // Picks old and new ids alike, so many calls hit voices that have already ended or
            // been stopped.
            Mixer::VoiceId v = voices[size_t(i) % voices.size()];
            if (i % 5 == 0) mixer.stop(v);
            mixer.setVolume(v, static_cast<float>(i % 10) / 10.0f);
            mixer.isPlaying(v);
        }
    }
    mixer.stopAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    done = true;
    // After the join no other thread touches the mixer, and the checks below can use it from this
    // thread alone.
    audio.join();
    EXPECT_TRUE(finite);
    EXPECT_EQ(mixer.playingCount(), 0);
    // Mixes one full ramp so that remaining fades finish and their slots can be used again by the
    // play below.
    mixFrames(mixer, Mixer::kRampFrames);
    EXPECT_NE(mixer.play(clip), Mixer::kNoVoice);
}

}  // namespace
}  // namespace bm
