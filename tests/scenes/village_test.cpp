// The Village, run headless from the real content with scripted input: Ema's
// first trade, the locked box it opens, a repeatable talker, the sign, the
// narration and the story card.
#include <gtest/gtest.h>

#include <cmath>

#include "core/animation/animator.h"
#include "core/audio/audio_system.h"
#include "core/store/store_system.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "dialogue/dialogue_box_controller.h"
#include "dialogue/dialogue_trigger.h"
#include "player/new_player.h"
#include "state/game_manager.h"
#include "state/hud.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

class VillageTest : public ::testing::Test {
protected:
    // Spots on the level (world x).
    static constexpr float kSign = 6.0f;
    static constexpr float kEma = 15.0f;
    static constexpr float kCoinsFrom = 20.0f;  // twenty coins, one a unit
    static constexpr float kCoinsTo = 39.0f;
    static constexpr float kPuffle = 44.0f;
    static constexpr float kBox = 50.0f;
    static constexpr float kStory = 56.0f;

    void SetUp() override { load(); }
    void load() {
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow("Village", error)) << error;
        f.step();
    }

    NewPlayer& player() { return *NewPlayer::Instance(f.engine()); }
    GameManager& manager() { return *GameManager::Instance(f.engine()); }
    DialogueBoxController& box() { return *manager().dialogueBoxController; }
    StoreSystem& store() { return *f.engine().system<StoreSystem>(); }
    float x() { return player().transform().position().x; }
    GameObject* anyObject(const std::string& name) { return f.findAny(name); }
    DialogueTrigger& trigger(const std::string& name) { return *anyObject(name)->getComponent<DialogueTrigger>(); }
    int timesHeard(const std::string& clip) { return f.engine().system<AudioSystem>()->playCount(clip); }

    // Runs (by the horizontal axis, as a player would) until the player stands within
    // 0.3 of `target`, then lets go and waits for the ground.
    void walkTo(float target) {
        for (int i = 0; i < 1200 && std::fabs(x() - target) > 0.3f; ++i) {
            f.script(std::string("1 axis Horizontal ") + (target > x() ? "1" : "-1"));
            f.step();
        }
        f.script("1 axis Horizontal 0");
        f.step(10);
        ASSERT_NEAR(x(), target, 0.5f);
        ASSERT_TRUE(player().grounded);
    }
    // One tap of the talk key.
    void tapTalk() {
        f.script("1 tap E");
        f.step(2);
    }
    // Waits until the line is typed, then presses on.
    void pressOn() {
        for (int i = 0; i < 600 && box().typing; ++i) f.step();
        f.step();
        tapTalk();
    }
    void toggleAnswer() {
        f.script("1 axis Horizontal 1\n2 axis Horizontal 0");
        f.step(3);
    }
    // The lines shown, in order, until the box closes (choosing option 2 when `extend`).
    std::vector<std::string> holdConversation(bool extend = false) {
        std::vector<std::string> shown;
        for (int guard = 0; guard < 30 && box().activated; ++guard) {
            for (int i = 0; i < 600 && box().typing; ++i) f.step();
            if (box().index == box().choiceLocation && extend && !box().extendConvo) {
                f.stepSeconds(0.45f);  // the answers are up
                toggleAnswer();
            }
            shown.push_back(box().textMesh->text);
            pressOn();
            if (box().activated) f.stepSeconds(0.7f);  // an answer voice may come first
        }
        return shown;
    }
    void waitForRelease() {
        for (int i = 0; i < 200 && player().frozen; ++i) f.step();
        ASSERT_FALSE(player().frozen);
    }

    test::SceneFixture f{test::SceneFixture::shippedContent()};
};

TEST_F(VillageTest, WithoutCoinsEmaAsksForTwentyAndEitherAnswerLeavesHerWaiting) {
    walkTo(kEma);
    tapTalk();
    ASSERT_TRUE(box().activated) << "one tap of the talk key opens the conversation";
    EXPECT_TRUE(player().frozen);
    EXPECT_EQ(box().fileName, "CharacterA");
    EXPECT_EQ(box().nameMesh->text, "Ema");
    // Option 1: it ends on the question.
    std::vector<std::string> lines = holdConversation();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], "Want to play a little trading game with me?");
    EXPECT_EQ(box().choice1Mesh->text, "Not in the mood for games!");
    waitForRelease();
    EXPECT_FALSE(trigger("EmaTrade").completed);
    EXPECT_GE(timesHeard("voice_girl_no"), 1) << "the chosen answer is spoken";

    // Away and back, and option 2 runs to the end, where she says what she wants.
    walkTo(kEma - 4.0f);
    walkTo(kEma);
    tapTalk();
    ASSERT_TRUE(box().activated);
    lines = holdConversation(true);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_NE(lines[5].find("20 shiny stuff"), std::string::npos);
    EXPECT_GE(timesHeard("voice_girl_yes"), 1);
    waitForRelease();
    EXPECT_EQ(player().coins, 0);
    EXPECT_FALSE(manager().holds("boxKey"));
    EXPECT_FALSE(trigger("EmaTrade").completed);
}

TEST_F(VillageTest, TheLockedBoxWantsItsKey) {
    walkTo(kBox);
    tapTalk();
    ASSERT_TRUE(box().activated);
    EXPECT_EQ(box().fileName, "LockedBoxA");
    EXPECT_EQ(holdConversation(),
              (std::vector<std::string>{"A locked box...",
                                        "Looks like there is something inside. I will need to find the key."}));
    waitForRelease();
    EXPECT_TRUE(anyObject("Closed")->activeSelf());
    EXPECT_FALSE(anyObject("Open")->activeSelf());
    EXPECT_FALSE(trigger("LockedBox").completed);
}

TEST_F(VillageTest, TwentyCoinsCollectedBuyEmasKeyAndTheKeyOpensTheBox) {
    // First without the coins, and to the box without its key.
    walkTo(kEma);
    tapTalk();
    ASSERT_EQ(box().fileName, "CharacterA");
    holdConversation();
    waitForRelease();
    walkTo(kBox);
    tapTalk();
    ASSERT_EQ(box().fileName, "LockedBoxA");
    holdConversation();
    waitForRelease();

    // The coins lie along the path between Ema and Puffle.
    walkTo(kCoinsFrom - 1.0f);
    walkTo(kCoinsTo + 1.0f);
    EXPECT_EQ(player().coins, 20);
    f.stepSeconds(2.0f);  // the HUD counts up and stores the total
    EXPECT_EQ(store().getInt("NumberOfCoins", -1), 20);

    walkTo(kEma);
    tapTalk();
    ASSERT_EQ(box().fileName, "CharacterB");
    EXPECT_EQ(holdConversation().size(), 4u);
    EXPECT_TRUE(manager().holds("boxKey"));
    EXPECT_EQ(manager().hud->inventoryItemGraphic->sprite, "hud_item_key") << "the HUD shows the key";
    EXPECT_EQ(player().coins, 0) << "the trade took 20";
    EXPECT_EQ(store().getInt("NumberOfCoins", -1), 0) << "and stored the new count at once";
    EXPECT_EQ(timesHeard("key_get"), 1);
    waitForRelease();
    f.step(3);
    EXPECT_FALSE(anyObject("EmaTrade")->activeSelf()) << "Ema's trade gives way to her thank-you";
    ASSERT_TRUE(anyObject("EmaAfter")->activeSelf());
    walkTo(kEma - 4.0f);
    walkTo(kEma);
    tapTalk();
    EXPECT_EQ(box().fileName, "EmaAfterA");
    EXPECT_EQ(holdConversation(),
              (std::vector<std::string>{"Thank you again for getting my shiny stuff! Be careful out there!"}));
    waitForRelease();

    walkTo(kBox);
    tapTalk();
    ASSERT_EQ(box().fileName, "LockedBoxB");
    EXPECT_EQ(holdConversation(), (std::vector<std::string>{"Key used!"}));
    EXPECT_FALSE(manager().holds("boxKey")) << "the key is used up";
    EXPECT_TRUE(manager().holds("villagePicture"));
    EXPECT_FALSE(anyObject("Closed")->activeSelf());
    EXPECT_TRUE(anyObject("Open")->activeSelf());
    EXPECT_EQ(player().coins, 0) << "the box took the key, not coins";
    waitForRelease();
    f.stepSeconds(2.0f);
    EXPECT_EQ(store().getInt("NumberOfCoins", -1), 0) << "the HUD's count-down stores nothing wrong";
}

TEST_F(VillageTest, TheSignAndPuffleTalkAgainAndAgain) {
    walkTo(kSign);
    tapTalk();
    EXPECT_EQ(box().nameMesh->text, "Sign");
    EXPECT_EQ(holdConversation(),
              (std::vector<std::string>{"What are these creatures? Never seen anything like this before..."}));
    waitForRelease();
    walkTo(kPuffle);
    for (int round = 0; round < 2; ++round) {
        tapTalk();
        ASSERT_TRUE(box().activated) << "round " << round;
        EXPECT_EQ(box().fileName, "PuffleA");
        EXPECT_EQ(holdConversation().size(), 5u);
        waitForRelease();
        EXPECT_FALSE(trigger("Puffle").completed);
        walkTo(kPuffle + 4.0f);
        walkTo(kPuffle);
    }
}

TEST_F(VillageTest, TheNarrationPlaysOnceAndTheStoryCardOpensOnEveryEntry) {
    walkTo(12.0f);
    walkTo(8.0f);
    walkTo(12.0f);
    EXPECT_EQ(timesHeard("narration_village"), 1) << "walking back and forth plays it only the first time";

    GameObject& card = *anyObject("StoryScreen");
    EXPECT_FALSE(card.activeSelf());
    walkTo(kStory + 1.5f);
    EXPECT_TRUE(card.activeSelf());
    EXPECT_EQ(timesHeard("story_chime"), 1);
    // The card's Close button, at its place on the 1200 x 575 screen.
    f.script("1 pointer 600 322\n1 button 0 down\n3 button 0 up");
    f.step(4);
    EXPECT_FALSE(card.activeSelf());
    walkTo(kStory - 2.0f);  // back through the area
    EXPECT_TRUE(card.activeSelf()) << "shown again on the next entry";
    EXPECT_EQ(timesHeard("story_chime"), 2);
}

TEST_F(VillageTest, TheTouchControlsAndAPadTalkAndAnswerToo) {
    walkTo(kEma);
    f.script("1 onscreen key E down\n2 onscreen key E up");  // the on-screen talk button
    f.step(3);
    ASSERT_TRUE(box().activated);
    for (int i = 0; i < 600 && box().typing; ++i) f.step();
    f.step();
    f.script("1 axis Jump 1\n3 axis Jump 0");  // the pad's A button
    f.step(4);
    EXPECT_EQ(box().index, 1);
    for (int line = 1; line < 3; ++line) {
        for (int i = 0; i < 600 && box().typing; ++i) f.step();
        f.step();
        f.script("1 onscreen key E down\n2 onscreen key E up");
        f.step(3);
    }
    ASSERT_EQ(box().index, 3);
    f.stepSeconds(0.45f);
    f.script("1 onscreen axis Horizontal 1\n3 onscreen axis Horizontal 0");  // the on-screen arrow
    f.step(4);
    EXPECT_TRUE(box().extendConvo);
    EXPECT_EQ(box().animator->GetInt("choiceSelection"), 2);
}

}  // namespace
}  // namespace bm
