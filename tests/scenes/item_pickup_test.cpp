// The level kit's item pick-up (content/templates/ItemPickup.json) on the real
// content: the key items and trade goods that the levels leave lying about go
// into the inventory under the name the level gives, with its picture in the
// HUD's item slot, and a second copy of a name already held stays where it is.
#include <gtest/gtest.h>

#include "core/audio/audio_system.h"
#include "core/ui/image.h"
#include "player/new_player.h"
#include "state/game_manager.h"
#include "state/hud.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

class ItemPickupTest : public ::testing::Test {
protected:
    // A bare level: the player on a floor, the game manager and the HUD, and `items`.
    void loadWith(const std::string& items) {
        f.load(R"({"objects": [
          {"name": "Floor", "position": [10, -0.5], "components": [{"type": "BoxCollider2D", "fields": {"size": [40, 1]}}]},
          {"template": "LevelPlayer", "id": "player", "position": [2, 0.76]},
          {"template": "LevelGameManager", "overrides": {"GameManager": {"hud": {"ref": "hud"}}}},
          {"template": "LevelHud", "id": "hud"})" +
               items + "]}");
        f.step(5);
    }
    static std::string item(const std::string& name, const std::string& sprite, float x) {
        return R"(, {"template": "ItemPickup", "name": ")" + name + R"(", "position": [)" + std::to_string(x) +
               R"(, 0.6], "overrides": {"Collectable": {"itemName": ")" + name + R"(", "UIImage": ")" + sprite +
               R"("}, "SpriteRenderer": {"sprite": ")" + sprite + R"("}}})";
    }
    void walkRightFor(float seconds) {
        f.script("1 axis Horizontal 1");
        f.stepSeconds(seconds);
        f.script("1 axis Horizontal 0");
        f.step(2);
    }
    GameManager& manager() { return *GameManager::Instance(f.engine()); }
    std::string slotSprite() { return manager().hud->inventoryItemGraphic->sprite; }

    test::SceneFixture f{test::SceneFixture::shippedContent()};
};

TEST_F(ItemPickupTest, TouchingAnItemAddsItsNameAndShowsItsPicture) {
    loadWith(item("ShinyThing", "item_shiny", 5));
    EXPECT_FALSE(manager().holds("ShinyThing"));
    walkRightFor(1.0f);
    EXPECT_TRUE(manager().holds("ShinyThing"));
    EXPECT_EQ(slotSprite(), "item_shiny");
    EXPECT_EQ(f.findAny("ShinyThing"), nullptr) << "the pick-up is used up";
    EXPECT_EQ(f.engine().system<AudioSystem>()->playCount("key_get"), 1);
}

TEST_F(ItemPickupTest, EachCopyGivesItsOwnNameAndTheLastPictureShows) {
    loadWith(item("Toolbox", "item_toolbox", 4) + item("Donut", "item_donut", 6));
    walkRightFor(1.2f);
    EXPECT_TRUE(manager().holds("Toolbox"));
    EXPECT_TRUE(manager().holds("Donut"));
    EXPECT_EQ(slotSprite(), "item_donut");
}

TEST_F(ItemPickupTest, ASecondCopyOfAHeldNameStaysInTheLevel) {
    loadWith(item("LakeKey", "item_key", 4) + item("LakeKey", "item_key", 6));
    walkRightFor(1.2f);
    EXPECT_TRUE(manager().holds("LakeKey"));
    EXPECT_NE(f.findAny("LakeKey"), nullptr) << "the add fails, so the second copy is not used up";
}

}  // namespace
}  // namespace bm
