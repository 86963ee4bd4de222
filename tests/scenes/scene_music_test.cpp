// Every scene of the game has its tune: a moment after it opens, a source on the music bus is
// playing (the start-up's theme, the menus' theme, a level's music as the player stands at its
// start, the memory rooms' tune, the ending's). A scene left silent, as the level select and the ending
// once were, fails here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio/audio_source.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

class SceneMusicTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneMusicTest, ATuneOnTheMusicBusPlaysSoonAfterTheSceneOpens) {
    test::SceneFixture f{test::SceneFixture::shippedContent()};
    std::string error;
    ASSERT_TRUE(f.engine().scenes().loadNow(GetParam(), error)) << error;
    f.stepSeconds(1.0f);
    std::vector<std::string> others;  // what plays instead, for the message
    bool music = false;
    for (const GameObject* o : f.engine().graph().objects()) {
        for (const AudioSource* s : o->getComponents<AudioSource>()) {
            if (!s->isPlaying()) continue;
            if (s->bus == AudioBus::Music) music = true;
            else others.push_back(o->name);
        }
    }
    std::string heard;
    for (const std::string& n : others) heard += " " + n;
    EXPECT_TRUE(music) << GetParam() << " plays no music; playing:" << (heard.empty() ? " nothing" : heard);
}

std::vector<std::string> gameScenes() {
    std::vector<std::string> out{"Startup", "MainMenu", "LevelSelect", "Ending"};
    for (const std::string& name : test::levelScenes(true)) out.push_back(name);
    return out;
}

INSTANTIATE_TEST_SUITE_P(GameScenes, SceneMusicTest, ::testing::ValuesIn(gameScenes()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace bm
