/*
 * Checks what a level exit does when something enters it: which objects count, how the stored
 * progress changes and when the next scene loads. Each test builds the level, with or without a
 * loader carried over from the menu, and hands a collider straight to the exit's trigger handler,
 * so no physics contact is needed.
 */
#include "flow/next_scene_to_load.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/bodies/box_collider_2d.h"
#include "flow/flow_fixture.h"
#include "flow/loading_manager.h"

namespace bm {
namespace {

using test::FlowTest;
using test::kLoaderObjects;

// An exit to "LevelSelect" in "Level2" (build position 4), and two walkers-in.
constexpr const char* kExit = R"(
  {"name": "Exit", "components": [{"type": "NextSceneToLoad", "fields": {"sceneName": "LevelSelect"}}]},
  {"name": "Hero", "tag": "Player", "components": [{"type": "BoxCollider2D"}]},
  {"name": "Crate", "components": [{"type": "BoxCollider2D"}]})";

class NextSceneToLoadTest : public FlowTest {
protected:
    void start(bool withLoader) {
        // The loader comes from an earlier scene, as in the game.
        if (withLoader) {
            enter("MainMenu", kLoaderObjects);
            f.step();
        }
        enter("Level2", kExit);
        f.step();
    }
    NextSceneToLoad& exit() { return *f.find("Exit")->getComponent<NextSceneToLoad>(); }
    void walkIn(const std::string& who) { exit().onTriggerEnter(*f.find(who)->getComponent<BoxCollider2D>()); }
};

// The exit stands at build position 4, so it offers 5: an empty store or a 3 becomes 5, while 5, 6
// and 20 stay. Progress never goes down when an early level is played again.
TEST_F(NextSceneToLoadTest, TheExitStoresItsPositionPlusOneOnlyWhenThatIsMore) {
    struct Case {
        std::optional<int> stored;
        int after;
    } cases[] = {{std::nullopt, 5}, {3, 5}, {5, 5}, {6, 6}, {20, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or(-1));
        store().deleteAll();
        if (c.stored) store().setInt("levelAt", *c.stored);
        start(true);
        EXPECT_EQ(exit().nextSceneLoad, 5);
        walkIn("Hero");
        EXPECT_EQ(store().getInt("levelAt", -1), c.after);
        EXPECT_TRUE(LoadingManager::Instance(f.engine())->_loaderCanvas->activeSelf()) << "the load has begun";
        // Past the loader's 3.1 s wait, after which the level and its exit are gone; the next row
        // builds them again.
        f.stepSeconds(3.3f);
        EXPECT_EQ(scene(), "LevelSelect");
    }
}

TEST_F(NextSceneToLoadTest, OnlyThePlayerCountsAndWithoutALoaderNothingHappens) {
    start(true);
    walkIn("Crate");
    f.stepSeconds(3.3f);
    EXPECT_EQ(scene(), "Level2");
    // The default of -1 shows that the key was never written.
    EXPECT_EQ(store().getInt("levelAt", -1), -1);

    // 3 is below the 5 the exit would store, so a write would be noticed.
    store().setInt("levelAt", 3);
    f.engine().graph().destroy(LoadingManager::Instance(f.engine())->gameObject());
    f.step();
    walkIn("Hero");
    f.stepSeconds(3.3f);
    EXPECT_EQ(scene(), "Level2");
    EXPECT_EQ(store().getInt("levelAt", -1), 3) << "not even the counter moves";
}

}  // namespace
}  // namespace bm
