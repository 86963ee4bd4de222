/*
 * Plays short levels in which a collecting object meets pick-ups, then checks what was counted,
 * stored, shown, heard and removed. Objects are built as JSON, loadLevel turns them into a scene,
 * and moving a transform before a short step brings about the trigger contact. Stored values are
 * set before loadLevel, because the level picks them up as it starts.
 */
#include <gtest/gtest.h>

#include "combat/combat_scene.h"
#include "state/coin_number.h"
#include "state/collectable.h"
#include "state/weapon_pickup.h"
#include "core/particles/particle_system.h"
#include "core/ui/text.h"

namespace bm {
namespace {

using test::json;

class CollectableTest : public test::CombatScene {
protected:
    // The statics outlive the engine of a test, so they are reset here and again in the
    // destructor. Otherwise a taken umbrella or a coin count would carry over into the next test
    // in the same process.
    CollectableTest() {
        auto key = std::make_shared<Sprite>();
        key->name = "keyImage";
        f.engine().assets().add<Sprite>("keyImage", std::shared_ptr<const Sprite>(key));
        WeaponPickup::isUmbrellaOn = false;
        CoinNumber::ERCoins = 0;
    }
    ~CollectableTest() override {
        WeaponPickup::isUmbrellaOn = false;
        CoinNumber::ERCoins = 0;
    }
    // The caller's fields are copied over the default key by key, so a test can replace the sound
    // list, for instance with an empty one, as well as add fields of its own.
    static json pickUp(const std::string& name, Vec2 at, const json& fields) {
        json all = {{"collectSounds", {"coinSound"}}};
        for (auto& [k, v] : fields.items()) all[k] = v;
        return triggerWith(name, at, {0.5f, 0.5f}, "Collectable", all);
    }
    // A collecting object at (30, 5) with its sound source (playing `clip`) and pick-up effect.
    static json collector(const char* type, const char* soundField, const char* clip) {
        // Both references name the collector's own id, so the sound source and the effect are
        // found on the same object. With playOnAwake off, seeing the effect play proves that a
        // pick-up started it.
        return {{"id", "collector"},
                {"name", "Collector"},
                {"position", {30, 5}},
                {"components",
                 {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                  {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {1, 1}}}}},
                  {{"type", "AudioSource"}, {"fields", {{"clip", clip}}}},
                  {{"type", "ParticleSystem"}, {"fields", {{"playOnAwake", false}}}},
                  {{"type", type}, {"fields", {{soundField, {{"ref", "collector"}}}, {"PickupEffect", {{"ref", "collector"}}}}}}}}};
    }
    // Puts the player exactly on the named object and runs 0.06 s of frames for the contact to be
    // noticed. The object must still be in the scene, because the result of find is used
    // unchecked.
    void touch(const std::string& name) {
        f.find("Player")->transform().setPosition(f.find(name)->transform().position());
        f.stepSeconds(0.06f);
    }
};

struct HeartCase {
    const char* what;
    const char* type;
    int health;
    float ammo;
    int healthAfter;
    float ammoAfter;
    bool flashesHud;
};
class HeartTest : public CollectableTest, public ::testing::WithParamInterface<HeartCase> {};

TEST_P(HeartTest, HeartsAndAmmunitionAddOnlyBelowFullWithoutAnUpperClamp) {
    const HeartCase& c = GetParam();
    // The maximum health is 4 and the item adds 2. From 3 the sum is 5, which stays above the
    // maximum, while from 4 nothing is added; ammunition likewise goes from 99.5 to 101.5 but
    // stays at 100.
    loadLevel({{"maxHealth", 4}}, json::array({pickUp("Item", {5, 1}, {{"itemType", c.type}, {"itemAmount", 2}})}));
    player().health = c.health;
    player().ammo = c.ammo;
    touch("Item");
    EXPECT_EQ(player().health, c.healthAfter) << c.what;
    EXPECT_FLOAT_EQ(player().ammo, c.ammoAfter);
    EXPECT_EQ(hudAnimator().GetTrigger("hurt"), c.flashesHud);
    EXPECT_TRUE(gone("Item")) << "used up either way";
    EXPECT_EQ(playCount("coinSound"), 1);
    EXPECT_EQ(plays("coinSound")[0].source, "GameManager");
    EXPECT_GE(plays("coinSound")[0].volume, 0.6f);
    EXPECT_TRUE(animator().GetTrigger("flash"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeartTest,
    ::testing::Values(HeartCase{"heart below full", "Health", 3, 100, 5, 100, true},
                      HeartCase{"heart at full", "Health", 4, 100, 4, 100, false},
                      HeartCase{"ammo below full", "Ammo", 3, 99.5f, 3, 101.5f, true},
                      HeartCase{"ammo at full", "Ammo", 3, 100, 3, 100, false}));

TEST_F(CollectableTest, ACoinRaisesTheCoinsAndTheHudCountsUpAndStoresThem) {
    store().setInt("NumberOfCoins", 3);
    loadLevel(json::object(), json::array({pickUp("Coin", {5, 1}, {{"itemType", "Coin"}, {"itemAmount", 5}})}));
    touch("Coin");
    EXPECT_EQ(player().coins, 8);
    // The player's 3 + 5 = 8 is there at once, but the HUD counts up over time, so the store and
    // the label are read only after 1.5 s.
    f.stepSeconds(1.5f);
    EXPECT_EQ(store().getInt("NumberOfCoins", 0), 8);
    EXPECT_EQ(gameManager().hud->coinsMesh->text, "8");
}

TEST_F(CollectableTest, ACoinInsideAnEjectorTakesTheWholeLootObjectWithIt) {
    // The coin is a child at the loot's own position, and the Ejector's collectableTrigger points
    // at it. Taking the coin must therefore remove the parent, not just the child.
    json loot = {{"id", "loot"},
                 {"name", "Loot"},
                 {"position", {5, 1}},
                 {"components",
                  {{{"type", "Rigidbody2D"}},
                   {{"type", "AudioSource"}},
                   {{"type", "Ejector"}, {"fields", {{"collectableTrigger", {{"ref", "Coin"}}}}}}}},
                 {"children", {pickUp("Coin", {0, 0}, {{"itemType", "Coin"}, {"itemAmount", 1}})}}};
    loadLevel(json::object(), json::array({loot}));
    touch("Coin");
    EXPECT_TRUE(gone("Loot"));
    EXPECT_EQ(player().coins, 1);
}

TEST_F(CollectableTest, InventoryItemsAddByNameAndAHeldNameStaysInTheScene) {
    json objects = json::array({pickUp("Key", {5, 1}, {{"itemName", "key"}, {"UIImage", "keyImage"}}),
                                pickUp("Nothing", {10, 1}, {{"itemName", ""}}),
                                pickUp("KeyAgain", {15, 1}, {{"itemName", "key"}})});
    loadLevel(json::object(), objects);
    touch("Key");
    EXPECT_TRUE(gameManager().holds("key"));
    EXPECT_TRUE(gone("Key"));
    touch("Nothing");
    EXPECT_EQ(gameManager().inventory.size(), 1u) << "an empty name adds nothing";
    EXPECT_TRUE(gone("Nothing")) << "but is still used up";
    // Taken after the earlier pick-ups, so that only a sound from the third one could change it.
    // The inventory refuses the second "key" with an error, which ends the hook before the sound
    // and the removal.
    const int sounds = playCount("coinSound");
    touch("KeyAgain");
    EXPECT_FALSE(gone("KeyAgain")) << "the add failed: the pick-up stays";
    EXPECT_EQ(playCount("coinSound"), sounds);
}

TEST_F(CollectableTest, AnythingOnLayer14CollectsAndAnEmptySoundListPlaysNothing) {
    // The sweeper already lies on the coin at (30, 5), so no move is needed. It is not the player,
    // yet the 2 coins are credited to the player.
    json sweeper = box("Sweeper", {30, 5}, {1, 1});
    sweeper["layer"] = 14;
    sweeper["components"].push_back({{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}});
    json coin = pickUp("Coin", {30, 5}, {{"itemType", "Coin"}, {"itemAmount", 2}, {"collectSounds", json::array()}});
    loadLevel(json::object(), json::array({sweeper, coin}));
    f.stepSeconds(0.06f);
    EXPECT_TRUE(gone("Coin"));
    EXPECT_EQ(player().coins, 2);
    EXPECT_EQ(playCount("coinSound"), 0);
}

TEST_F(CollectableTest, ACoinCollectorCountsHidesAndStoresEachTaggedObject) {
    json objects = json::array({collector("CoinCollect", "CoinSound", "coinSound")});
    for (int i = 0; i < 3; ++i) {
        json coin = box("Shiny" + std::to_string(i), {40.0f + 3.0f * i, 5}, {0.5f, 0.5f});
        coin["tag"] = "Coins";
        objects.push_back(coin);
    }
    json other = box("Pebble", {50, 5}, {0.5f, 0.5f});
    objects.push_back(other);
    store().setInt("ErCoins", 4);
    // Store and static start at the same 4, so the three coins give 5, 6 and 7 in the store, one
    // after each stop at x = 40, 43 and 46.
    CoinNumber::ERCoins = 4;
    loadLevel(json::object(), objects);
    for (int i = 0; i < 3; ++i) {
        f.find("Collector")->transform().setPosition({40.0f + 3.0f * i, 5});
        f.stepSeconds(0.06f);
        EXPECT_EQ(store().getInt("ErCoins", 0), 5 + i);
    }
    f.find("Collector")->transform().setPosition({50, 5});
    f.stepSeconds(0.06f);
    EXPECT_EQ(CoinNumber::ERCoins, 7);
    EXPECT_EQ(playCount("coinSound"), 3);
    for (int i = 0; i < 3; ++i) {
        GameObject* coin = anyNamed("Shiny" + std::to_string(i));
        ASSERT_NE(coin, nullptr) << "hidden, not destroyed";
        EXPECT_FALSE(coin->activeSelf());
    }
    EXPECT_TRUE(f.find("Pebble")->activeSelf());
}

TEST_F(CollectableTest, ABubbleCollectorPopsEachBubbleAndCountsNothing) {
    json objects = json::array({collector("BubbleCollect", "BubbleSound", "voice")});
    for (int i = 0; i < 2; ++i) {
        json bubble = box("Bubble" + std::to_string(i), {40.0f + 3.0f * i, 5}, {0.5f, 0.5f});
        bubble["tag"] = "Bubbles";
        objects.push_back(bubble);
    }
    json coin = box("Shiny", {50, 5}, {0.5f, 0.5f});
    coin["tag"] = "Coins";
    objects.push_back(coin);
    loadLevel(json::object(), objects);
    const ParticleSystem& effect = *f.find("Collector")->getComponent<ParticleSystem>();
    EXPECT_FALSE(effect.isPlaying);
    for (float x : {40.0f, 43.0f, 50.0f}) {
        f.find("Collector")->transform().setPosition({x, 5});
        f.stepSeconds(0.06f);
        if (x == 40.0f) {
            EXPECT_TRUE(effect.isPlaying) << "the pick-up effect plays";
        }
    }
    EXPECT_TRUE(gone("Bubble0"));
    EXPECT_EQ(anyNamed("Bubble1"), nullptr) << "destroyed, not hidden";
    EXPECT_EQ(playCount("voice"), 2);
    EXPECT_TRUE(f.find("Shiny")->activeSelf()) << "only the tag \"Bubbles\" is gathered";
    EXPECT_EQ(CoinNumber::ERCoins, 0);
    // The default of -1 tells an absent key from a stored 0.
    EXPECT_EQ(store().getInt("ErCoins", -1), -1);
}

TEST_F(CollectableTest, TheUmbrellaShowsTheWeaponButtonNowAndInLaterRuns) {
    json button = {{"id", "weaponButton"}, {"name", "WeaponButton"}};
    json umbrella = triggerWith("Umbrella", {5, 1}, {1, 1}, "WeaponPickup", {{"WeaponButton", {{"ref", "weaponButton"}}}});
    loadLevel(json::object(), json::array({button, umbrella}));
    // The button is not marked inactive in the scene data, so finding nothing here means that
    // starting the level hid it.
    EXPECT_FALSE(f.find("WeaponButton") != nullptr) << "hidden until taken";
    touch("Umbrella");
    EXPECT_TRUE(WeaponPickup::isUmbrellaOn);
    EXPECT_EQ(store().getInt("IsUmbrellaOn", 0), 1);
    EXPECT_TRUE(gone("Umbrella"));
    EXPECT_NE(f.find("WeaponButton"), nullptr);
}

TEST_F(CollectableTest, ALevelStartedWithTheUmbrellaShowsTheButtonAndKeepsThePickUp) {
    // The constructor left the static false, so a true value after loading must come from this
    // stored 1. The button is inactive in the data this time, so the level has to switch it on.
    store().setInt("IsUmbrellaOn", 1);
    json button = {{"id", "weaponButton"}, {"name", "WeaponButton"}, {"active", false}};
    json umbrella = triggerWith("Umbrella", {5, 1}, {1, 1}, "WeaponPickup", {{"WeaponButton", {{"ref", "weaponButton"}}}});
    loadLevel(json::object(), json::array({button, umbrella}));
    EXPECT_TRUE(WeaponPickup::isUmbrellaOn);
    EXPECT_NE(f.find("WeaponButton"), nullptr);
    EXPECT_FALSE(gone("Umbrella"));
    touch("Umbrella");
    EXPECT_TRUE(gone("Umbrella"));
}

}  // namespace
}  // namespace bm
