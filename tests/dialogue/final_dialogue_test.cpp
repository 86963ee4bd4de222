#include "dialogue/final_dialogue.h"

#include <gtest/gtest.h>

#include "core/animation/animator.h"
#include "core/audio/audio_system.h"
#include "core/ui/text.h"
#include "support/scene_fixture.h"

namespace bm {
namespace {

// The ending scene from the real content: twelve sentences (the last the end mark),
// the two speakers' portraits and the excited one.
class FinalDialogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(f.engine().scenes().loadNow("EndingDialogue", error)) << error;
        f.step();
    }
    FinalDialogue& ending() { return *f.find("EndingDialogue")->getComponent<FinalDialogue>(); }
    GameObject* anyObject(const std::string& name) { return f.findAny(name); }
    bool shown(const char* name) { return anyObject(name)->activeSelf(); }
    // Which of Player1On, Player1Of, Player2On, Player2Of, PlayerExcited are shown.
    std::string portraits() {
        std::string s;
        for (const char* name : {"Player1On", "Player1Of", "Player2On", "Player2Of", "PlayerExcited"}) s += shown(name) ? '1' : '0';
        return s;
    }
    void typeOut() {
        for (int i = 0; i < 2000 && !shown("Continue"); ++i) f.step();
        ASSERT_TRUE(shown("Continue"));
    }
    test::SceneFixture f{test::SceneFixture::shippedContent()};
};

TEST_F(FinalDialogueTest, TheContinueButtonShowsInTheFirstFrameTheSentenceIsWhole) {
    const std::string& first = ending().sentences[0];
    EXPECT_FALSE(shown("Continue"));
    int frames = 0;
    while (ending().newText->text != first && frames < 2000) {
        EXPECT_FALSE(shown("Continue")) << "not before the sentence is whole: '" << ending().newText->text << "'";
        f.step();
        ++frames;
    }
    // The last character comes in the routine stage, after this frame's tick.
    EXPECT_FALSE(shown("Continue"));
    f.step();
    EXPECT_TRUE(shown("Continue")) << "shown by the first frame tick that finds the sentence whole";
    // One unit every typingSpeed seconds: a wait of 0.03 s ends in the second frame after it.
    EXPECT_EQ(frames, static_cast<int>(first.size() - 1) * 2);
}

TEST_F(FinalDialogueTest, ThePortraitsFollowTheSpeakerOfEachSentenceAndTheEndMarkHidesThePanel) {
    // Sentence 0 as authored: the girl speaks, Mum dimmed.
    EXPECT_EQ(portraits(), "10010");
    // What each continue leads to: odd sentences Mum, even ones the girl; 9 Mum excited.
    const char* expected[] = {"01100", "10010", "01100", "10010", "01100", "10010", "01100", "10010",
                              "01001", "10011"};
    const int changesBefore = f.engine().system<AudioSystem>()->playCount("dialogue_select");
    for (int next = 1; next <= 10; ++next) {
        typeOut();
        ending().NextSentence();
        EXPECT_FALSE(shown("Continue")) << "hidden at each continue";
        EXPECT_TRUE(ending().newText->text.empty() || ending().newText->text.size() == 1);
        EXPECT_EQ(ending().index, next);
        EXPECT_EQ(portraits(), expected[next - 1]) << "sentence " << next;
        f.step();
    }
    EXPECT_EQ(f.engine().system<AudioSystem>()->playCount("dialogue_select") - changesBefore, 10);
    EXPECT_TRUE(shown("Dialoguebox"));
    typeOut();
    ending().NextSentence();  // to the end mark, never seen
    EXPECT_EQ(ending().index, 11);
    f.step();
    EXPECT_FALSE(shown("Dialoguebox"));
    // A continue at the last entry: the text is cleared, the index stays.
    ending().NextSentence();
    EXPECT_EQ(ending().index, 11);
    EXPECT_TRUE(ending().newText->text.empty());
    EXPECT_FALSE(shown("Continue"));
}

TEST_F(FinalDialogueTest, TheContinueButtonAndSkipWorkByPointer) {
    typeOut();
    // The Continue button's centre on the 1200 x 575 screen.
    f.script("1 pointer 970 512\n1 button 0 down\n3 button 0 up");
    f.step(4);
    EXPECT_EQ(ending().index, 1);
    f.script("1 pointer 1105 40\n1 button 0 down\n3 button 0 up");
    f.step(4);
    EXPECT_FALSE(shown("Dialoguebox")) << "skipped";
    EXPECT_EQ(f.engine().system<AudioSystem>()->playCount("ui_close"), 1);
}

TEST(FinalDialogueTwoEntriesTest, WithTwoEntriesTheFirstContinueHidesThePanel) {
    test::SceneFixture f;
    f.load(R"({"objects": [
      {"id": "box", "name": "Box"},
      {"id": "button", "name": "Continue", "active": false},
      {"id": "label", "name": "Label", "components": [{"type": "Text"}, {"type": "Animator"}, {"type": "AudioSource"}]},
      {"id": "p", "name": "Portrait"},
      {"name": "Ending", "components": [{"type": "FinalDialogue", "fields": {
         "sentences": ["Hi.", "end"], "typingSpeed": 0.01, "continueButton": {"ref": "button"},
         "textController": {"ref": "label"}, "dialogSound": {"ref": "label"}, "closeSound": {"ref": "label"},
         "Dialoguebox": {"ref": "box"}, "newText": {"ref": "label"}, "Player1On": {"ref": "p"},
         "Player1Of": {"ref": "p"}, "Player2On": {"ref": "p"}, "Player2Of": {"ref": "p"}, "PlayerExcited": {"ref": "p"}}}]}
    ]})");
    f.step(10);
    FinalDialogue& d = *f.find("Ending")->getComponent<FinalDialogue>();
    EXPECT_EQ(d.newText->text, "Hi.");
    EXPECT_TRUE(f.find("Continue"));
    d.NextSentence();
    f.step();
    EXPECT_FALSE(f.find("Box"));
}

}  // namespace
}  // namespace bm
