/*
 * Plays whole conversations against a DialogueTrigger in a small level and checks which lines
 * open, what is paid and given, and when the trigger sleeps, wakes or completes. A test loads the
 * level first, because the accessors look up objects that exist only after that. It then acts by
 * scripted keys, by moving the player or by direct calls, steps frames, and reads the outcome from
 * fields, the inventory, the store and the play counts. Where several starting states are
 * compared, each gets a fresh DialogueLevel, so coins, items and a completed trigger cannot leak
 * from one case into the next.
 */
#include "dialogue/dialogue_trigger.h"

#include <gtest/gtest.h>

#include "core/bodies/box_collider_2d.h"
#include "dialogue/dialogue_scene.h"

namespace bm {
namespace {

using nlohmann::json;
using test::DialogueLevel;
using test::DialogueScene;

class DialogueTriggerTest : public DialogueScene {
protected:
    // Talks and clicks through whatever opened, choosing option 1 on a question.
    void talkThrough() {
        // This also passes when nothing opened at all, so a caller must check some effect of the
        // conversation as well. A failed ASSERT leaves only this helper; the calling test runs on
        // with the failure recorded.
        talk();
        // The limit of 20 presses turns a conversation that never closes into a failure below
        // instead of an endless loop.
        for (int i = 0; i < 20 && box().activated; ++i) next();
        ASSERT_FALSE(box().activated);
    }
    // Walks the player out of the area and back in.
    void leaveAndComeBack() {
        f.stepSeconds(1.1f);  // released
        // The area is 4 wide around x = 0 and so ends at x = 2, while the player at x = 10 starts
        // at 9.5. The frames after each move let physics notice the exit before the return;
        // without them the two moves would cancel out.
        player().transform().setPosition({10.0f, 1.01f});
        f.step(3);
        player().transform().setPosition({0.0f, 1.01f});
        f.step(3);
    }
};

TEST_F(DialogueTriggerTest, TheRequirementIsCoinsWhenCoinsAreAskedOtherwiseTheItem) {
    struct Case {
        const char* what;
        int requiredCoins;
        const char* requiredItem;
        int coins;
        bool holdsItem;
        const char* opens;
    };
    // The values 19 and 20 pin the boundary: 20 of 20 is already enough. The two rows that ask for
    // both show that the item is ignored: 0 coins with the key opens CharacterA, 20 coins without
    // it opens CharacterB. With no requirement, even 999 coins and a held item leave CharacterA.
    const Case cases[] = {
        {"too few coins", 20, "", 19, false, "CharacterA"},
        {"exactly enough coins", 20, "", 20, false, "CharacterB"},
        {"more than enough", 20, "", 500, false, "CharacterB"},
        {"the item is not held", 0, "boxKey", 100, false, "CharacterA"},
        {"the item is held", 0, "boxKey", 0, true, "CharacterB"},
        {"with coins asked, the item does not count", 20, "boxKey", 0, true, "CharacterA"},
        {"with coins asked, only coins decide", 20, "boxKey", 20, false, "CharacterB"},
        {"no requirement", 0, "", 999, true, "CharacterA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogueLevel scene;
        scene.loadLevel({{"requiredCoins", c.requiredCoins}, {"requiredItem", c.requiredItem}});
        // Coins and item are set after the load and before the key press, so the row also shows
        // that the conversation is chosen when the player talks.
        scene.player().coins = c.coins;
        if (c.holdsItem) scene.manager().GetInventoryItem("boxKey", nullptr);
        scene.talk();
        EXPECT_EQ(scene.box().fileName, c.opens);
        EXPECT_TRUE(scene.player().frozen);
    }
}

TEST_F(DialogueTriggerTest, TheIconShowsOnlyWhileTheGroundedPlayerIsInsideAndAwake) {
    loadLevel();
    EXPECT_TRUE(icon().GetBool("active"));
    player().velocity = {0.0f, 8.0f};  // in the air
    f.step(2);
    // Guards the checks that follow: with the player still on the ground, they would say nothing
    // about being in the air.
    ASSERT_FALSE(player().grounded);
    EXPECT_FALSE(icon().GetBool("active"));
    f.script("1 key E down\n3 key E up");
    f.step(3);
    EXPECT_FALSE(box().activated) << "the talk key does nothing in the air";
    // Leaves time to land; the assertion after it confirms the landing before the icon is read.
    f.stepSeconds(2.0f);
    ASSERT_TRUE(player().grounded);
    EXPECT_TRUE(icon().GetBool("active"));
    talk();
    EXPECT_FALSE(icon().GetBool("active"));
    ASSERT_TRUE(box().activated);
}

TEST_F(DialogueTriggerTest, ARepeatableTriggerStaysSilentInsideAndWakesWhenThePlayerLeaves) {
    loadLevel();
    talkThrough();
    // By now the player is free again while the trigger still sleeps, so the ignored talk key
    // below is owed to the sleep and not to a frozen player.
    f.stepSeconds(1.1f);
    EXPECT_FALSE(player().frozen);
    EXPECT_TRUE(trigger().sleeping);
    EXPECT_FALSE(icon().GetBool("active"));
    talk();
    EXPECT_FALSE(box().activated) << "silent while the player stays in the area";
    leaveAndComeBack();
    EXPECT_FALSE(trigger().sleeping);
    EXPECT_TRUE(icon().GetBool("active"));
    talk();
    EXPECT_TRUE(box().activated);
}

TEST_F(DialogueTriggerTest, ANonRepeatableConversationCompletesItsTriggerForGood) {
    loadLevel({{"repeat", false}, {"requiredCoins", 20}});
    talkThrough();
    EXPECT_TRUE(trigger().completed);
    leaveAndComeBack();
    EXPECT_TRUE(trigger().sleeping) << "a completed trigger stays asleep";
    // 50 coins meet the requirement of 20, so CharacterB would open if the trigger were awake. The
    // silence shows that completion counts for more than the requirement.
    player().coins = 50;
    talk();
    EXPECT_FALSE(box().activated) << "its B conversation can never be reached";
}

TEST_F(DialogueTriggerTest, ACoinTradeGivesTheRewardThenTakesTheCoinsAndStoresTheCount) {
    addClip("got", 0.02f);
    // The 25 coins are stored before the scene loads, and the player starts with them. The reward
    // makes 28 and the payment of 20 leaves 8; a count stored without the reward would be 5.
    loadLevel({{"requiredCoins", 20}, {"getWhichItem", "boxKey"}, {"getCoinAmount", 3}, {"getSound", "got"}},
              json::array(), 25);
    EXPECT_EQ(player().coins, 25);
    talkThrough();
    EXPECT_EQ(box().fileName, "CharacterB");
    EXPECT_TRUE(trigger().completed);
    // The level's defaults set repeat to true, so it is the trade that cleared it.
    EXPECT_FALSE(trigger().repeat);
    EXPECT_TRUE(manager().holds("boxKey"));
    EXPECT_EQ(player().coins, 25 + 3 - 20);
    EXPECT_EQ(store().getInt("NumberOfCoins", -1), 8) << "the stored count includes the coin reward";
    EXPECT_EQ(timesPlayed("got"), 1);
    // A second call, from an event or a button, neither pays nor rewards again.
    trigger().UseItem();
    trigger().Collect();
    EXPECT_EQ(player().coins, 8);
    EXPECT_EQ(timesPlayed("got"), 1);
}

// Payment follows another rule than the choice of conversation: coins alone decide which lines
// open, but a held item is what gets spent.
TEST_F(DialogueTriggerTest, WithCoinsAndAnItemAskedThePaymentTakesTheItemWhenHeldOtherwiseTheCoins) {
    struct Case {
        const char* what;
        bool holdsItem;
        int coinsAfter;
        int stored;  // -1: nothing written by the trade
    };
    const Case cases[] = {
        {"the item is held: it pays, the coins stay", true, 30, -1},
        {"the item is not held: the coins pay", false, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DialogueLevel scene;
        scene.loadLevel({{"requiredCoins", 20}, {"requiredItem", "boxKey"}});
        scene.player().coins = 30;
        if (c.holdsItem) scene.manager().GetInventoryItem("boxKey", nullptr);
        // Empties the store just before the trade, so reading the default -1 afterwards proves
        // that the trade wrote no count.
        scene.store().deleteAll();
        // Called directly, without a conversation, so only the payment is under test. In the
        // second row 30 - 20 leaves 10, which is also the stored count.
        scene.trigger().UseItem();
        EXPECT_FALSE(scene.manager().holds("boxKey"));
        EXPECT_EQ(scene.player().coins, c.coinsAfter);
        EXPECT_EQ(scene.store().getInt("NumberOfCoins", -1), c.stored);
        EXPECT_TRUE(scene.trigger().completed);
    }
}

TEST_F(DialogueTriggerTest, AnItemTradeTakesTheItemOpensTheBoxAndDestroysWhatItShould) {
    // BoxOpened starts inactive and the other three start active, so each check at the end sees a
    // change made by the trade and not the starting state.
    const json extras = json::array({
        {{"id", "closed"}, {"name", "BoxClosed"}},
        {{"id", "open"}, {"name", "BoxOpened"}, {"active", false}},
        {{"id", "lid"}, {"name", "Lid"}},
        {{"id", "reacting"}, {"name", "Reacting"}, {"components", {{{"type", "Animator"}, {"fields", {{"controller", "reacting_test"}}}}}}},
    });
    loadLevel({{"dialogueStringA", "LockedBoxA"}, {"dialogueStringB", "LockedBoxB"}, {"requiredItem", "boxKey"},
               {"getWhichItem", "memory"}, {"useItemController", {{"ref", "reacting"}}}, {"useItemControllerBool", "open"},
               {"BoxClose", {{"ref", "closed"}}}, {"BoxOpen", {{"ref", "open"}}}, {"deleteSceneObject", {{"ref", "lid"}}}},
              extras, 40);
    manager().GetInventoryItem("boxKey", nullptr);
    talk();
    EXPECT_EQ(box().fileName, "LockedBoxB");
    // The steps of next() are written out here so that the line can be read between the end of
    // typing and the press that closes the box. The single frame before the press is needed for
    // the same reason as there.
    ASSERT_TRUE(typeOut());
    EXPECT_EQ(line(), "Key used!");
    f.step();
    press();
    ASSERT_FALSE(box().activated);
    f.step();
    EXPECT_FALSE(manager().holds("boxKey")) << "the key is used up";
    EXPECT_TRUE(manager().holds("memory"));
    EXPECT_EQ(player().coins, 40) << "paid with the item, not with coins";
    EXPECT_FALSE(f.find("BoxClosed"));
    EXPECT_TRUE(f.find("BoxOpened"));
    EXPECT_FALSE(f.find("Lid"));
    EXPECT_TRUE(f.find("Reacting")->getComponent<Animator>()->GetBool("open"));
}

TEST_F(DialogueTriggerTest, WithoutABConversationTheTradeCompletesAtTheTalkKey) {
    // There is no box whose closing could run the trade, so the talk key itself must take 20 of
    // the 30 coins, give the item and store 10.
    loadLevel({{"dialogueStringB", ""}, {"requiredCoins", 20}, {"getWhichItem", "boxKey"}}, json::array(), 30);
    talk();
    EXPECT_FALSE(box().activated);
    EXPECT_TRUE(trigger().completed);
    EXPECT_TRUE(manager().holds("boxKey"));
    EXPECT_EQ(player().coins, 10);
    EXPECT_EQ(store().getInt("NumberOfCoins", -1), 10);
    EXPECT_TRUE(player().frozen) << "the reacting object is what releases the player";
}

TEST_F(DialogueTriggerTest, AnInstantGetGivesItsItemOnceAtTheFirstStayOfAnyCollider) {
    const json visitor = {{"name", "Ball"},
                          {"position", {0, 3}},
                          {"components", {{{"type", "Rigidbody2D"}, {"fields", {{"bodyType", "Kinematic"}}}},
                                          {{"type", "BoxCollider2D"}, {"fields", {{"size", {0.2, 0.2}}}}}}}};
    loadLevel({{"instantGet", true}, {"getWhichItem", "flamethrower"}}, json::array({visitor}));
    EXPECT_TRUE(manager().holds("flamethrower"));
    EXPECT_FALSE(trigger().instantGet);
    EXPECT_EQ(manager().inventory.at("flamethrower"), nullptr) << "given without an image";
    // The player stands in the area all this time, so stays go on being reported; the cleared
    // instantGet keeps them from giving the item again.
    f.stepSeconds(0.5f);
    EXPECT_FALSE(f.log().contains("already holds")) << "given once";
}

TEST_F(DialogueTriggerTest, TheFinishTalkingActionsRunAtTheCloseOfAnAConversation) {
    const json extras = json::array({
        {{"id", "reacting"}, {"name", "Reacting"}, {"components", {{{"type", "Animator"}, {"fields", {{"controller", "reacting_test"}}}}}}},
        {{"id", "reward"}, {"name", "Reward"}, {"active", false}},
        {{"name", "Gate"}, {"components", {{{"type", "BoxCollider2D"}, {"enabled", false}}}}},
    });
    // The Animator in useItemController serves two moments: a trade sets its
    // useItemControllerBool, and the close of this conversation sets finishTalkingControllerBool,
    // here "done".
    loadLevel({{"dialogueStringA", "SimonA"}, {"finishTalkingControllerBool", "done"},
               {"useItemController", {{"ref", "reacting"}}}, {"finishTalkingActivateObject", {{"ref", "reward"}}}},
              extras);
    talkThrough();
    EXPECT_TRUE(f.find("Reacting")->getComponent<Animator>()->GetBool("done"));
    EXPECT_TRUE(f.find("Reward"));
    // The box holds these two only for the running conversation. Left set, they could act again
    // when the next one closes.
    EXPECT_TRUE(box().finishTalkingControllerBool.empty());
    EXPECT_FALSE(box().dialogueTrigger);

    // Without an object, the named object's box collider is switched on instead.
    DialogueLevel other;
    // talkThrough() works on the fixture's own level, so this second level is clicked through by
    // hand. Gate's collider starts disabled, which makes the final check meaningful.
    other.loadLevel({{"dialogueStringA", "SimonA"}, {"finishTalkingActivateObjectString", "Gate"}}, extras);
    other.talk();
    for (int i = 0; i < 10 && other.box().activated; ++i) other.next();
    EXPECT_TRUE(other.f.find("Gate")->getComponent<BoxCollider2D>()->enabled());
}

}  // namespace
}  // namespace bm
