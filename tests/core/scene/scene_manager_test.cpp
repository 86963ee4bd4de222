#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/scene_fixture.h"
#include "tracker.h"

namespace bm {
namespace {

using Events = std::vector<std::string>;

EngineOptions runtimeContent() {
    EngineOptions o;
    o.contentRoot = std::string(BRINDLEMOOR_TEST_DATA_DIR) + "/runtime";
    return o;
}

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        test::Tracker::install(f.engine());
        std::string error;
        if (!scenes().loadNow("Menu", error)) ADD_FAILURE() << error;
        f.step();
        take();
    }
    SceneManager& scenes() { return f.engine().scenes(); }
    Events take() { return std::exchange(f.engine().system<test::Ledger>()->events, {}); }
    bool has(const Events& events, const std::string& e) {
        return std::find(events.begin(), events.end(), e) != events.end();
    }

    test::SceneFixture f{runtimeContent()};
};

TEST_F(SceneManagerTest, APlainLoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsKeptObjects) {
    struct Switcher : Behaviour {
        std::string sceneSeenLate;
        bool asked = false;
        void update() override {
            if (!asked) asked = engine().scenes().loadScene("Level");
        }
        void lateUpdate() override {
            if (asked && sceneSeenLate.empty()) sceneSeenLate = engine().scenes().activeSceneName();
        }
    };
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    EXPECT_EQ(scenes().activeScenePosition(), 0);
    GameObject* keeper = f.find("Keeper");
    ASSERT_NE(keeper, nullptr);
    Ref<GameObject> menuThing(f.find("MenuThing"));
    auto& switcher = keeper->addComponent<Switcher>();
    f.step();  // the switcher starts and asks for the load in its frame tick

    EXPECT_EQ(switcher.sceneSeenLate, "Menu");  // still the old scene later in that frame
    EXPECT_EQ(scenes().activeSceneName(), "Level");
    EXPECT_EQ(scenes().activeScenePosition(), 1);
    EXPECT_FALSE(menuThing);
    Events events = take();
    EXPECT_TRUE(has(events, "menu:onDestroy"));
    EXPECT_FALSE(has(events, "keeper:onDestroy"));
    EXPECT_FALSE(has(events, "keeperChild:onDestroy"));
    EXPECT_TRUE(has(events, "level:awake"));
    EXPECT_NE(f.find("KeeperChild"), nullptr);
    ASSERT_NE(f.find("LevelThing"), nullptr);
    EXPECT_FLOAT_EQ(f.find("LevelThing")->transform().position().x, 4.0f);
    // Starts of the new scene come at the start stage of the next frame.
    EXPECT_FALSE(has(events, "level:start"));
    f.step();
    EXPECT_TRUE(has(take(), "level:start"));
}

TEST_F(SceneManagerTest, LoadsByBuildPosition) {
    EXPECT_TRUE(scenes().loadScene(1));
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    f.step();
    EXPECT_EQ(scenes().activeSceneName(), "Level");
    EXPECT_TRUE(scenes().loadScene(0));
    f.step();
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    // Loading the scene again makes a second keeper next to the kept one: kept objects are never
    // merged (a behaviour that must stay single removes its later copies itself).
    int keepers = 0;
    for (GameObject* o : f.engine().graph().objects()) keepers += o->alive() && o->name == "Keeper";
    EXPECT_EQ(keepers, 2);
}

TEST_F(SceneManagerTest, AnUnknownSceneIsLoggedAndChangesNothing) {
    EXPECT_FALSE(scenes().loadScene("Nowhere"));
    EXPECT_FALSE(scenes().loadScene(99));
    EXPECT_FALSE(scenes().loadScene(-1));
    EXPECT_EQ(scenes().loadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(f.log().contains("scene 'Nowhere' is not in the build list"));
    EXPECT_TRUE(f.log().contains("no scene at build position 99"));
    EXPECT_FALSE(scenes().changePending());
    f.step();
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    EXPECT_NE(f.find("MenuThing"), nullptr);
    EXPECT_TRUE(take().empty());

    // A bad name asked for after a good one leaves the good request standing.
    EXPECT_TRUE(scenes().loadScene("Level"));
    EXPECT_FALSE(scenes().loadScene("Nowhere"));
    f.step();
    EXPECT_EQ(scenes().activeSceneName(), "Level");
}

TEST_F(SceneManagerTest, ABrokenSceneIsLoggedWithFileObjectAndFieldAndTheOldSceneStays) {
    EXPECT_TRUE(scenes().loadScene("Broken"));
    f.step();
    EXPECT_TRUE(f.log().contains("scenes/broken.json: object 'door': field 'speed': expected a number"));
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
    EXPECT_NE(f.find("MenuThing"), nullptr);
    EXPECT_EQ(f.find("Door"), nullptr);
    EXPECT_TRUE(take().empty());  // nothing of the broken scene woke

    auto op = scenes().loadSceneAsync("Broken");
    ASSERT_NE(op, nullptr);
    f.step();
    EXPECT_TRUE(op->failed);
    EXPECT_FALSE(op->isDone);
}

TEST_F(SceneManagerTest, AnAsyncLoadHeldBackWaitsAtNineTenthsUntilAllowed) {
    auto op = scenes().loadSceneAsync("Level");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress, 0.0f);
    for (int i = 0; i < 5; ++i) {
        f.step();
        EXPECT_FLOAT_EQ(op->progress, 0.9f);
        EXPECT_FALSE(op->isDone);
        EXPECT_EQ(scenes().activeSceneName(), "Menu");
    }
    EXPECT_TRUE(take().empty());
    op->allowSceneActivation = true;
    EXPECT_EQ(scenes().activeSceneName(), "Menu");  // activation waits for the frame's end
    f.step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(scenes().activeSceneName(), "Level");
    EXPECT_TRUE(has(take(), "menu:onDestroy"));
}

TEST_F(SceneManagerTest, AnAsyncLoadAllowedFromTheStartActivatesAtTheEndOfItsFrame) {
    auto op = scenes().loadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone);
    f.step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(scenes().activeSceneName(), "Level");
}

TEST_F(SceneManagerTest, ALaterRequestReplacesAPendingAsyncLoad) {
    auto op = scenes().loadSceneAsync("Level");
    op->allowSceneActivation = false;
    f.step();
    EXPECT_TRUE(scenes().loadScene("Menu"));
    EXPECT_TRUE(op->failed);
    f.step();
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(scenes().activeSceneName(), "Menu");
}

TEST_F(SceneManagerTest, TemplateInstancesInASceneTakeOverridesAndExtraChildren) {
    scenes().loadScene("Level");
    f.step();
    GameObject* crate = f.find("CrateA");
    ASSERT_NE(crate, nullptr);
    auto* tracker = crate->getComponent<test::Tracker>();
    ASSERT_NE(tracker, nullptr);
    // The template is stored inactive; the instance switches it on, and awake already sees the
    // overridden values (the template's own values are set first, the overrides after).
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_EQ(tracker->awakeLabel, "crateA");
    EXPECT_EQ(tracker->awakeCount, 7);
    EXPECT_FLOAT_EQ(tracker->speed, 1.5f);
    EXPECT_EQ(crate->tag, "Block");
    EXPECT_EQ(crate->layer, 8);
    // References in overrides point into the scene; those in the template into the template.
    EXPECT_EQ(tracker->target.get(), f.find("Sign"));
    GameObject* lid = crate->findChild("Lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_FLOAT_EQ(lid->transform().position().x, 1.0f);
    EXPECT_FLOAT_EQ(lid->transform().position().y, 1.0f);
    ASSERT_NE(crate->findChild("Sticker"), nullptr);
    EXPECT_EQ(crate->findChild("Sticker")->path(), "CrateA/Sticker");
}

}  // namespace
}  // namespace bm
