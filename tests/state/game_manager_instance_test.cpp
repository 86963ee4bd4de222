#include <gtest/gtest.h>

#include <fstream>

#include "core/audio/audio_source.h"
#include "state/game_manager.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// Two tiny scenes, each with its own game manager, written into the fixture's
// data folder and listed in the build list so that plain loads can switch between them.
class GameManagerInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        addScene("First", R"({"objects": [{"name": "ManagerA",
            "components": [{"type": "AudioSource"}, {"type": "GameManager"}]}]})");
        addScene("Second", R"({"objects": [{"name": "ManagerB", "components": [{"type": "GameManager"}]}]})");
        addScene("Empty", R"({"objects": [{"name": "Nothing"}]})");
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow("First", error)) << error;
    }
    void addScene(const std::string& name, const std::string& json) {
        auto file = f.dataDir() / (name + ".json");
        std::ofstream(file) << json;
        f.engine().scenes().buildList().add(name, file);
    }
    test::SceneFixture f;
};

TEST_F(GameManagerInstanceTest, FindsTheSceneManagerWithItsOwnSoundSource) {
    Ref<GameManager> gm = GameManager::Instance(f.engine());
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->gameObject().name, "ManagerA");
    EXPECT_EQ(gm->audioSource.get(), gm->gameObject().getComponent<AudioSource>());
    EXPECT_TRUE(gm->inventory.empty());
}

TEST_F(GameManagerInstanceTest, IsFoundAgainAfterASceneChangeWithAnEmptyInventory) {
    GameManager::Instance(f.engine())->GetInventoryItem("key", nullptr);
    f.engine().scenes().loadScene("Second");
    f.step();
    Ref<GameManager> gm = GameManager::Instance(f.engine());
    ASSERT_TRUE(gm);
    EXPECT_EQ(gm->gameObject().name, "ManagerB");
    EXPECT_TRUE(gm->inventory.empty());
    // No sound source on its object: the shared source is empty, not someone else's.
    EXPECT_FALSE(gm->audioSource);
}

TEST_F(GameManagerInstanceTest, ASceneWithoutOneYieldsNothingAndUsingItFailsTheCaller) {
    ASSERT_TRUE(GameManager::Instance(f.engine()));
    f.engine().scenes().loadScene("Empty");
    f.step();
    Ref<GameManager> gm = GameManager::Instance(f.engine());
    EXPECT_FALSE(gm);
    EXPECT_THROW(gm->ClearInventory(), MissingReference);
}

TEST_F(GameManagerInstanceTest, TheCachedOneStandsUntilItIsRemovedAtTheEndOfTheFrame) {
    Ref<GameManager> first = GameManager::Instance(f.engine());
    first->GetInventoryItem("key", nullptr);
    f.load(R"({"objects": [{"name": "Asleep", "active": false, "components": [{"type": "GameManager"}]},
                           {"name": "Spare", "components": [{"type": "GameManager"}]}]})");
    first->gameObject().setActive(false);
    EXPECT_EQ(GameManager::Instance(f.engine()).get(), first.get()) << "switched off, still cached";
    first->gameObject().setActive(true);
    f.engine().destroy(first->gameObject());
    // Destruction waits for the end of the frame: until then the frame's hooks share one inventory.
    EXPECT_EQ(GameManager::Instance(f.engine()).get(), first.get());
    EXPECT_TRUE(GameManager::Instance(f.engine())->holds("key"));
    f.step();
    Ref<GameManager> now = GameManager::Instance(f.engine());
    ASSERT_TRUE(now);
    EXPECT_EQ(now->gameObject().name, "Spare") << "the first active one";
    EXPECT_TRUE(now->inventory.empty());
}

TEST_F(GameManagerInstanceTest, AnotherEnginesManagerIsNeverReturned) {
    ASSERT_TRUE(GameManager::Instance(f.engine()));
    test::SceneFixture other;
    EXPECT_FALSE(GameManager::Instance(other.engine()));
    // And the first engine still finds its own afterwards.
    EXPECT_EQ(GameManager::Instance(f.engine())->gameObject().name, "ManagerA");
}

}  // namespace
}  // namespace bm
