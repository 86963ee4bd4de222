/*
 * Checks audio sources from two sides: what the AudioSystem records as played, and the samples
 * that come out once a MixerBackend is installed. Test clips hold a constant 0.1, so an output
 * sample divided by 0.1 is the gain in force. One test of the StoreSystem stands among them and
 * checks that saved values reach a second engine.
 */
#include <gtest/gtest.h>

#include "core/audio/audio_source.h"
#include "core/audio/audio_system.h"
#include "core/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include "core/store/store_system.h"
#include "support/mixer_backend.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// Makes a clip of equal samples at the engine's rate. The frame count is cut to a whole number:
// 0.05 s gives 2205.
std::shared_ptr<const AudioClip> clipOf(const std::string& name, float seconds) {
    return std::make_shared<const AudioClip>(
        name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.1f));
}

class AudioSourceTest : public ::testing::Test {
protected:
    // Must stay the first member: the two references below are initialised from it, in declaration
    // order, and are valid only while it lives.
    test::SceneFixture f;
    AudioSource& source = f.object("Speaker").addComponent<AudioSource>();
    AudioSystem& audio = *f.engine().system<AudioSystem>();
};

TEST_F(AudioSourceTest, VolumeIsKeptWithinZeroAndOne) {
    for (auto [in, out] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}}) {
        source.setVolume(in);
        EXPECT_FLOAT_EQ(source.volume(), out) << in;
    }
}

// 0.5 s at pitch 2 lasts 0.25 s, so the clip still plays at 0.2 s and has ended by 0.3 s. The
// record in played() outlasts the sound.
TEST_F(AudioSourceTest, PlayIsRecordedAndPlaysForTheClipLengthOverPitch) {
    source.clip = clipOf("step", 0.5f);
    source.setPitch(2.0f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    f.stepSeconds(0.2f);
    EXPECT_TRUE(source.isPlaying());
    f.stepSeconds(0.1f);
    EXPECT_FALSE(source.isPlaying());
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].clip, "step");
    EXPECT_EQ(audio.played()[0].source, "Speaker");
}

TEST_F(AudioSourceTest, LoopsPlayUntilStoppedAndStopEndsThem) {
    source.clip = clipOf("music", 0.1f);
    source.setLoop(true);
    source.Play();
    // Ten times the clip's length, so only looping can keep it playing.
    f.stepSeconds(1.0f);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

using test::MixerBackend;

TEST_F(AudioSourceTest, VolumePitchAndLoopReachAPlayingClipAndAFadeNeverClicks) {
    auto backend = std::make_unique<MixerBackend>();
    // The reference is taken before the pointer moves into the audio system, which owns the back
    // end from then on.
    MixerBackend& mixer = *backend;
    audio.setBackend(std::move(backend));
    source.clip = clipOf("zone", 0.05f);  // 2205 frames of 0.1: loops over and over below
    source.setVolume(0.0f);
    source.Play();
    mixer.mix(735);  // the zone's first frame, silent
    // A fade-in stepped once a frame, as the music zones do: every change is ramped.
    float largest = 0.0f, previous = 0.0f;
    for (int frame = 1; frame <= 9; ++frame) {
        // Frame 8 reaches 1.0 and frame 9 asks for 1.125, which is clamped, so the last block has
        // time to settle at full volume.
        source.setVolume(0.125f * static_cast<float>(frame));
        for (float v : mixer.mix(735)) {  // one frame at 60 per second
            largest = std::max(largest, std::fabs(v - previous));
            // Kept across blocks, so a jump at the seam between two mix calls counts as well.
            previous = v;
        }
        // First set after 1470 of the 2205 frames, while the clip is still playing.
        source.setLoop(true);
    }
    EXPECT_NEAR(previous, 0.1f, 1e-4f) << "full volume reached";
    // The gain moves by at most 1 / kRampFrames a sample, on samples of 0.1.
    EXPECT_LE(largest, 0.1f / Mixer::kRampFrames + 1e-6f) << "no step bigger than the ramp allows";
    EXPECT_TRUE(source.isPlaying()) << "the loop set while playing outlasts the 0.05 s clip";
    source.setPitch(2.0f);
    source.setLoop(false);
    // 1104 output frames at double pitch cover 2208 clip frames, more than the whole clip, so it
    // ends wherever it stood.
    mixer.mix(2205 / 2 + 2);
    EXPECT_FALSE(source.isPlaying()) << "at double pitch and no longer looping it ends within half the clip";
}

TEST_F(AudioSourceTest, OneShotsUseTheVolumeScaleAndLeaveTheMainClipAlone) {
    source.setVolume(0.5f);
    source.PlayOneShot(clipOf("coin", 0.2f), 0.1f);
    EXPECT_FALSE(source.isPlaying());
    ASSERT_EQ(audio.played().size(), 1u);
    // Source volume times the scale of the call: 0.5 * 0.1.
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.05f);
    EXPECT_TRUE(audio.played()[0].oneShot);
    auto dump = f.engine().dump();
    EXPECT_EQ(dump["sounds"][0]["clip"], "coin");
}

TEST(StoreSystemTest, ValuesSurviveANewEngineOnTheSameFolderAndShowInTheDump) {
    // Declared outside the block so that the folder can be checked after both fixtures are gone.
    std::filesystem::path dir;
    {
        test::SceneFixture first;
        dir = first.dataDir();
        first.engine().system<StoreSystem>()->setInt("NumberOfCoins", 12);
        // The second engine is a second copy of the game: it reads what the first has saved.
        ASSERT_TRUE(first.engine().system<StoreSystem>()->store().flush(std::chrono::seconds(10)));
        EngineOptions again;
        again.dataDir = dir;
        test::SceneFixture second(again);
        EXPECT_EQ(second.engine().system<StoreSystem>()->getInt("NumberOfCoins", 0), 12);
        EXPECT_EQ(second.engine().dump()["store"]["NumberOfCoins"], 12);
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST_F(AudioSourceTest, ABusVolumeScalesOnlyTheSourcesOnThatBusAndCarriesOverToANewBackend) {
    audio.setBusVolume(AudioBus::Music, 0.25f);  // set before the device back end arrives
    auto backend = std::make_unique<MixerBackend>();
    MixerBackend& mixer = *backend;
    audio.setBackend(std::move(backend));
    EXPECT_FLOAT_EQ(mixer.mixer.busVolume(AudioBus::Music), 0.25f);
    AudioSource& music = f.object("Music").addComponent<AudioSource>();
    music.bus = AudioBus::Music;
    music.clip = clipOf("theme", 1.0f);  // every sample 0.1
    music.Play();
    // 0.1 at a bus volume of 0.25. The effect adds its full 0.1 below to make 0.125, and with the
    // bus at 1 the sum is 0.2.
    EXPECT_NEAR(mixer.mix(64).back(), 0.025f, 1e-6f);
    source.clip = clipOf("hit", 1.0f);
    source.Play();  // effects stay at full volume
    EXPECT_NEAR(mixer.mix(64).back(), 0.125f, 1e-6f);
    // A change reaches the playing voice, ramped: a few milliseconds later it has arrived.
    audio.setBusVolume(AudioBus::Music, 1.0f);
    // A fiftieth of a second, 20 ms, is mixed and dropped to let the ramp finish.
    mixer.mix(AudioClip::kSampleRate / 50);
    EXPECT_NEAR(mixer.mix(64).back(), 0.2f, 1e-6f);
    // Bus volumes are clamped to 1 as source volumes are.
    audio.setBusVolume(AudioBus::Voices, 7.0f);
    EXPECT_FLOAT_EQ(audio.busVolume(AudioBus::Voices), 1.0f);
}

}  // namespace
}  // namespace bm
