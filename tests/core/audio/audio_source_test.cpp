#include <gtest/gtest.h>

#include "core/audio/audio_source.h"
#include "core/audio/audio_system.h"
#include "core/store/store_system.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

std::shared_ptr<const AudioClip> clipOf(const std::string& name, float seconds) {
    return std::make_shared<const AudioClip>(
        name, std::vector<float>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0.1f));
}

class AudioSourceTest : public ::testing::Test {
protected:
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
    source.loop = true;
    source.Play();
    f.stepSeconds(1.0f);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsUseTheVolumeScaleAndLeaveTheMainClipAlone) {
    source.setVolume(0.5f);
    source.PlayOneShot(clipOf("coin", 0.2f), 0.1f);
    EXPECT_FALSE(source.isPlaying());
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_FLOAT_EQ(audio.played()[0].volume, 0.05f);
    EXPECT_TRUE(audio.played()[0].oneShot);
    auto dump = f.engine().dump();
    EXPECT_EQ(dump["sounds"][0]["clip"], "coin");
}

TEST(StoreSystemTest, ValuesSurviveANewEngineOnTheSameFolderAndShowInTheDump) {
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

}  // namespace
}  // namespace bm
