/*
 * Moves objects into an exit area and checks how the player, and nobody else, is sent on. The area
 * hands its scene name to the HUD, empties the inventory and starts the cover; the scene changes
 * only when the HUD's ResetScene is called, which the test does in place of the animation.
 */
#include "flow/scene_load_trigger.h"

#include <gtest/gtest.h>

#include <fstream>

#include "state/hud_scene.h"

namespace bm {
namespace {

// The HUD's level with a SceneLoadTrigger area at x = 10 leading to "Elsewhere", and a ball
// (no player) that can be put into it too.
class SceneLoadTriggerTest : public ::testing::Test {
protected:
    SceneLoadTriggerTest() {
        // The scene has to be in the build list and its file on disk before it can be loaded by
        // name.
        s.f.engine().scenes().buildList().add("Elsewhere", s.f.dataDir() / "elsewhere.json");
        std::ofstream(s.f.dataDir() / "elsewhere.json") << R"({"objects": [{"name": "Marker"}]})";
        s.f.load(R"({"objects": [
          {"name": "Exit", "position": [10, 0], "components": [
             {"type": "BoxCollider2D", "fields": {"isTrigger": true, "size": [2, 2]}},
             {"type": "SceneLoadTrigger", "fields": {"loadSceneName": "Elsewhere"}}]},
          {"name": "Ball", "position": [0, 5], "components": [
             {"type": "Rigidbody2D", "fields": {"bodyType": "Kinematic"}}, {"type": "BoxCollider2D"}]}]})");
        s.f.step();
        // Called for its effect alone: the tests are to see only covers started after this point.
        s.fired("coverScreen");
    }
    void put(GameObject& who, float x) {
        who.transform().setPosition({x, 0.0f});
        // A few frames let the physics notice the new overlap.
        s.f.step(3);
    }
    SceneLoadTrigger& exit() { return *s.f.find("Exit")->getComponent<SceneLoadTrigger>(); }

    test::HudScene s;
};

TEST_F(SceneLoadTriggerTest, ThePlayerLeavesThroughTheCoverWithTheInventoryEmptiedSoNoCheckpointRevives) {
    s.manager->GetInventoryItem("reachedCheckpoint", nullptr);
    s.manager->GetInventoryItem("key", s.sprite("item_a"));
    // A known name, so that it shows whether the area has written its own.
    s.hud->loadSceneName = "Level1";
    put(*s.f.find("Ball"), 10.0f);
    EXPECT_EQ(s.hud->loadSceneName, "Level1") << "only the player's object counts";
    EXPECT_FALSE(s.fired("coverScreen"));
    EXPECT_TRUE(exit().enabled());

    put(s.player->gameObject(), 10.0f);
    EXPECT_EQ(s.hud->loadSceneName, "Elsewhere");
    EXPECT_TRUE(s.manager->inventory.empty());
    EXPECT_EQ(s.slotShows(), "item_a") << "emptied directly: the item slot keeps its image";
    EXPECT_TRUE(s.fired("coverScreen"));
    EXPECT_FALSE(exit().enabled()) << "it switches itself off";

    // The cover animation's end: without the checkpoint item the named scene loads.
    s.hud->ResetScene();
    s.f.step();
    EXPECT_EQ(s.f.engine().scenes().activeSceneName(), "Elsewhere");
    EXPECT_NE(s.f.find("Marker"), nullptr);
}

TEST_F(SceneLoadTriggerTest, WalkingInAgainDoesNothingMore) {
    put(s.player->gameObject(), 10.0f);
    ASSERT_TRUE(s.fired("coverScreen"));
    s.hud->loadSceneName = "Level1";
    // The area spans x from 9 to 11, so the player has to leave it before a second entry can
    // happen.
    put(s.player->gameObject(), 0.0f);
    put(s.player->gameObject(), 10.0f);
    EXPECT_FALSE(s.fired("coverScreen"));
    EXPECT_EQ(s.hud->loadSceneName, "Level1");
}

}  // namespace
}  // namespace bm
