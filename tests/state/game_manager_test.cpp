/*
 * Drives the game manager's inventory through a small HUD scene and checks the held names, the
 * item slot and the error raised by a second add of the same name. The inventory and the slot are
 * separate: a name stays until it is removed, while the slot shows the last image put there and
 * goes blank on a removal, whether or not other items remain.
 */
#include <gtest/gtest.h>

#include "state/duplicate_item_error.h"
#include "state/hud_scene.h"

namespace bm {
namespace {

using test::HudScene;

TEST(GameManagerTest, TheSlotShowsTheLastItemAddedWithAnImageAndAnyRemovalBlanksIt) {
    HudScene s;
    s.manager->GetInventoryItem("A", s.sprite("item_a"));
    EXPECT_EQ(s.slotShows(), "item_a");
    s.manager->GetInventoryItem("B", nullptr);
    EXPECT_EQ(s.slotShows(), "item_a") << "an item without an image leaves the slot alone";
    s.manager->RemoveInventoryItem("B");
    EXPECT_EQ(s.slotShows(), "slot_blank") << "blank although A is still held";
    EXPECT_TRUE(s.manager->holds("A"));
    EXPECT_FALSE(s.manager->holds("B"));
    s.manager->GetInventoryItem("B", s.sprite("item_b"));
    EXPECT_EQ(s.slotShows(), "item_b");
}

TEST(GameManagerTest, NamesAreExactAndHeldOnce) {
    HudScene s;
    s.manager->GetInventoryItem("Key", nullptr);
    EXPECT_TRUE(s.manager->holds("Key"));
    EXPECT_FALSE(s.manager->holds("key"));
    EXPECT_FALSE(s.manager->holds("Key "));
    EXPECT_NO_THROW(s.manager->GetInventoryItem("key", nullptr));
    EXPECT_EQ(s.manager->inventoryNames(), (std::vector<std::string>{"Key", "key"}));
}

TEST(GameManagerTest, ASecondAddOfTheSameNameFailsAndKeepsTheFirstEntryAndTheSlot) {
    HudScene s;
    s.manager->GetInventoryItem("A", s.sprite("item_a"));
    // C is held without an image, so the failing add with item_b below would show up if it filled
    // the empty image or touched the slot.
    s.manager->GetInventoryItem("C", nullptr);
    EXPECT_THROW(s.manager->GetInventoryItem("A", s.sprite("item_b")), DuplicateItemError);
    EXPECT_EQ(s.manager->inventory.at("A")->name, "item_a");
    EXPECT_EQ(s.slotShows(), "item_a");
    EXPECT_THROW(s.manager->GetInventoryItem("C", s.sprite("item_b")), DuplicateItemError);
    EXPECT_EQ(s.manager->inventory.at("C"), nullptr);
    EXPECT_EQ(s.slotShows(), "item_a");
}

// Stands in for a pick-up: adds its item, then does the rest of its step.
class Giver : public Behaviour {
public:
    std::string item;
    bool finished = false;
    // The flag is set after the add, so it stays false when GetInventoryItem throws and shows how
    // far the hook got.
    void start() override {
        GameManager::Instance(engine())->GetInventoryItem(item, nullptr);
        finished = true;
    }
};

TEST(GameManagerTest, TheDuplicateErrorEndsOnlyTheCallingHookAndIsLogged) {
    HudScene s;
    s.manager->GetInventoryItem("flamethrower", nullptr);
    GameObject& o = s.f.object("Giver");
    Giver& giver = o.addComponent<Giver>();
    // The hook start runs in the step below, not in addComponent, so the item can still be set
    // here.
    giver.item = "flamethrower";
    GameObject& other = s.f.object("OtherGiver");
    Giver& fresh = other.addComponent<Giver>();
    fresh.item = "reachedCheckpoint";
    s.f.step();
    EXPECT_FALSE(giver.finished) << "the rest of the hook did not run";
    EXPECT_TRUE(s.f.log().contains("already holds an item named \"flamethrower\""));
    EXPECT_TRUE(fresh.finished) << "the next hook ran as usual";
    EXPECT_TRUE(s.manager->holds("reachedCheckpoint"));
    s.f.step();  // and the frames go on
    // The test's own flamethrower and the second giver's reachedCheckpoint make 2; the refused add
    // left no entry.
    EXPECT_EQ(s.manager->inventory.size(), 2u);
}

TEST(GameManagerTest, RemovingANameNeverAddedChangesNothingButStillBlanksTheSlot) {
    HudScene s;
    s.manager->GetInventoryItem("A", s.sprite("item_a"));
    // Blanking does not depend on whether the name was found: A stays held while its picture goes.
    s.manager->RemoveInventoryItem("never added");
    EXPECT_EQ(s.manager->inventoryNames(), (std::vector<std::string>{"A"}));
    EXPECT_EQ(s.slotShows(), "slot_blank");
}

TEST(GameManagerTest, ClearingEmptiesTheInventoryAndBlanksTheSlot) {
    HudScene s;
    s.manager->GetInventoryItem("A", s.sprite("item_a"));
    s.manager->GetInventoryItem("B", nullptr);
    // Bound in content, so it is reachable by name.
    EXPECT_EQ(s.f.engine().types().invoke(s.manager->gameObject(), "ClearInventory", {}), 1);
    EXPECT_TRUE(s.manager->inventory.empty());
    EXPECT_EQ(s.slotShows(), "slot_blank");
}

TEST(GameManagerTest, CheatItemsAreHeldWithoutAnImageFromThePlayersCreation) {
    HudScene s;
    // The loaded objects bring no manager, so the new player's cheat items land in the one
    // HudScene built. Both come without an image, so the slot keeps its blank sprite.
    s.f.load(R"({"objects": [{"name": "Second", "components": [
        {"type": "NewPlayer", "fields": {"frozen": true, "cheatItems": ["flamethrower", "reachedCheckpoint"]}}]}]})");
    s.f.step();
    EXPECT_TRUE(s.manager->holds("flamethrower"));
    EXPECT_EQ(s.manager->inventory.at("reachedCheckpoint"), nullptr);
    EXPECT_EQ(s.slotShows(), "slot_blank");
}

}  // namespace
}  // namespace bm
