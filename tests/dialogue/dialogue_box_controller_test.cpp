/*
 * Plays conversations in a loaded level and checks the dialogue box's timing and state: typing,
 * voices, the choice between answers, closing and the release of the player. A test loads the
 * level, with some dialogue fields replaced where it needs that, opens the box, and then drives it
 * with presses and axis moves. Results are read from the box's fields, the animator's parameters
 * and the record of sounds played. Times are compared in frames, at 60 a second, or on the game's
 * clock. An index of -1 means that no line is open.
 */
#include "dialogue/dialogue_box_controller.h"

#include <gtest/gtest.h>

#include "core/audio/audio_source.h"
#include "core/text/utf8.h"
#include "dialogue/dialogue_scene.h"

namespace bm {
namespace {

using test::DialogueScene;
using nlohmann::json;

class DialogueBoxTest : public DialogueScene {};

TEST_F(DialogueBoxTest, ALineIsTypedOneCharacterAFrameAndItsVoiceStartsAfterPointFourSeconds) {
    loadLevel();
    talk();
    ASSERT_TRUE(box().activated);
    EXPECT_TRUE(player().frozen);
    EXPECT_TRUE(boxAnimator().GetBool("active"));
    EXPECT_EQ(box().nameMesh->text, "Ema");
    EXPECT_EQ(box().index, 0);
    EXPECT_TRUE(trigger().sleeping);
    const std::string first = "Oh! Hello! I haven't seen you around Brindlemoor before.";
    EXPECT_TRUE(first.starts_with(line())) << "typing began at once: '" << line() << "'";
    const size_t typed = line().size();
    f.step();
    EXPECT_EQ(line().size(), typed + 1) << "one character a frame at 60 frames a second";
    // The voice starts 0.4 s after the line began, on the voice source.
    const uint64_t opened = frame() - 1 - 1;  // the box opened in the frame before the first step above
    ASSERT_TRUE(typeOut());
    EXPECT_EQ(line(), first);
    const uint64_t voiceAt = playedAt("voice0");
    // playedAt gives 0 for a sound that was not played. This must be ruled out first, because the
    // subtraction below is unsigned. The voice is due 0.4 * 60 = 24 frames after the opening.
    ASSERT_NE(voiceAt, 0u);
    EXPECT_NEAR(static_cast<double>(voiceAt - opened), 0.4 * 60, 2.0);
    // The line is plain ASCII, so its size in bytes, 56, is also its number of characters. Both
    // typing sounds count towards the total.
    EXPECT_GE(timesPlayed("type1") + timesPlayed("type2"), static_cast<int>(first.size()));
}

TEST_F(DialogueBoxTest, OptionOneEndsOnTheQuestionSpeaksTheAnswerAndReleasesThePlayerASecondLater) {
    loadLevel();
    talk();
    for (int i = 0; i < 3; ++i) next();  // lines 0, 1, 2
    EXPECT_EQ(box().index, 3);
    EXPECT_EQ(box().choiceLocation, 3);
    EXPECT_TRUE(boxAnimator().GetTrigger("press")) << "each advance plays the press animation";
    EXPECT_FALSE(boxAnimator().GetBool("hasChoices")) << "the answers wait 0.4 s";
    f.stepSeconds(0.45f);
    EXPECT_TRUE(boxAnimator().GetBool("hasChoices"));
    EXPECT_EQ(box().choice1Mesh->text, "Not in the mood for games!");
    EXPECT_EQ(box().choice2Mesh->text, "What do you want me to do?");
    EXPECT_EQ(boxAnimator().GetInt("choiceSelection"), 1);
    ASSERT_TRUE(typeOut());
    f.step();
    // The press acts in the next frame, so the count starts one past the current one. The answer
    // is due 0.1 * 60 = 6 frames later.
    const uint64_t pressedAt = frame() + 1;
    press();
    EXPECT_TRUE(box().activated) << "closing on the question waits 0.1 s for the answer";
    ASSERT_TRUE(waitClosed(20));
    const uint64_t answerAt = playedAt("answer1");
    ASSERT_NE(answerAt, 0u);
    EXPECT_NEAR(static_cast<double>(answerAt - pressedAt), 0.1 * 60, 1.5);
    EXPECT_EQ(playedAt("answer2"), 0u);
    EXPECT_FALSE(boxAnimator().GetBool("active"));
    EXPECT_FALSE(boxAnimator().GetBool("hasChoices"));
    EXPECT_EQ(box().index, -1);
    EXPECT_FALSE(trigger().completed) << "a repeatable conversation does not complete its trigger";
    EXPECT_TRUE(player().frozen);
    // Waiting 0.9 s and then 0.15 s puts the two checks on either side of the release at 1 s.
    f.stepSeconds(0.9f);
    EXPECT_TRUE(player().frozen);
    f.stepSeconds(0.15f);
    EXPECT_FALSE(player().frozen) << "released 1 s after the close";
}

TEST_F(DialogueBoxTest, OptionTwoSpeaksTheAnswerThenRunsToTheLastLine) {
    loadLevel();
    talk();
    for (int i = 0; i < 3; ++i) next();
    f.stepSeconds(0.45f);
    // The axis has to be seen at rest once before a move counts, because the box starts out
    // treating it as held.
    axis("Horizontal", 0.0f);
    axis("Horizontal", -1.0f);  // either direction toggles
    EXPECT_EQ(boxAnimator().GetInt("choiceSelection"), 2);
    EXPECT_TRUE(box().extendConvo);
    EXPECT_EQ(timesPlayed("select"), 1);
    axis("Horizontal", -1.0f);
    EXPECT_EQ(boxAnimator().GetInt("choiceSelection"), 2) << "a held axis toggles once";
    axis("Horizontal", 0.0f);
    // A press is swallowed while the line is being typed, so the line must be finished first. The
    // extra step lets the box arm the advance.
    ASSERT_TRUE(typeOut());
    f.step();
    const std::string question = line();
    const uint64_t pressedAt = frame() + 1;
    press();
    EXPECT_EQ(box().index, 4);
    EXPECT_FALSE(boxAnimator().GetBool("hasChoices"));
    EXPECT_EQ(line(), question) << "the question stays while the answer is spoken";
    // Covers the 0.1 s wait, the answer's own length and a small margin. Sooner than that, the
    // text would still be the question and the check on the next line's text would fail.
    f.stepSeconds(0.1f + kAnswerLength + 0.05f);
    EXPECT_NE(playedAt("answer2"), 0u);
    EXPECT_NEAR(static_cast<double>(playedAt("answer2") - pressedAt), 0.1 * 60, 1.5);
    EXPECT_TRUE(std::string("I love shiny stuff. The little coins you see lying around everywhere!").starts_with(line()));
    for (int i = 4; i < 7; ++i) next();
    EXPECT_EQ(box().index, 7);
    ASSERT_TRUE(typeOut());
    f.step();
    const int answersBefore = timesPlayed("answer1") + timesPlayed("answer2");
    press();
    EXPECT_FALSE(box().activated) << "the last line closes at once, without an answer";
    f.stepSeconds(0.3f);
    EXPECT_EQ(timesPlayed("answer1") + timesPlayed("answer2"), answersBefore);
    f.stepSeconds(0.8f);
    EXPECT_FALSE(player().frozen);
    EXPECT_EQ(boxAnimator().GetInt("choiceSelection"), 1) << "option 1 again for the next conversation";
}

TEST_F(DialogueBoxTest, APressBeforeTheAnswersAppearClosesWithOptionOneWithoutShowingThem) {
    // The conversation is added after the level that names it, so its key has to be in the book
    // only when the box opens. The empty audioChoices takes away the answer voices and with them
    // the 0.1 s wait, so the press below closes the box at once.
    loadLevel({{"dialogueStringA", "ShortA"}, {"audioChoices", json::array()}});
    addConversation("ShortA", {"Hi!", "Ok?", "Bye."}, 1, "No", "Yes");
    talk();
    next();  // line 0 -> line 1, the question
    EXPECT_EQ(box().index, 1);
    // The three characters of this line are typed in far fewer than 24 frames, so the press comes
    // before the 0.4 s step that would show the answers.
    ASSERT_TRUE(typeOut());
    f.step();
    EXPECT_FALSE(boxAnimator().GetBool("hasChoices"));
    press();
    EXPECT_FALSE(box().activated);
    f.stepSeconds(0.5f);
    EXPECT_FALSE(boxAnimator().GetBool("hasChoices")) << "the late step finds the box closed";
    EXPECT_TRUE(box().choice1Mesh->text.empty());
}

TEST_F(DialogueBoxTest, AQuestionOnLineZeroShowsOnTheFirstLineAndOptionOneEndsAfterIt) {
    loadLevel({{"dialogueStringA", "Zack2A"}, {"dialogueStringB", ""}, {"characterName", "Zack"}});
    talk();
    EXPECT_EQ(box().choiceLocation, 0);
    f.stepSeconds(0.45f);
    EXPECT_TRUE(boxAnimator().GetBool("hasChoices"));
    EXPECT_EQ(box().choice1Mesh->text, "YI don't have time right now...");
    EXPECT_EQ(box().choice2Mesh->text, "Hi there Zack. What do you need?");
    ASSERT_TRUE(typeOut());
    f.step();  // the release of the opening press is seen: line 0 arms the advance
    press();
    ASSERT_TRUE(waitClosed(20));
    EXPECT_NE(playedAt("answer1"), 0u);
}

TEST_F(DialogueBoxTest, WithoutAQuestionTheBoxClosesOnThePressAfterTheLastLine) {
    loadLevel({{"dialogueStringA", "SimonA"}, {"audioChoices", json::array()}});
    talk();
    EXPECT_EQ(box().choiceLocation, 3) << "the last line stands for the question";
    for (int i = 0; i < 3; ++i) next();
    EXPECT_TRUE(box().activated);
    next();
    EXPECT_FALSE(box().activated);
}

TEST_F(DialogueBoxTest, AOneLineConversationClosesOnTheFirstPressAfterItIsTyped) {
    loadLevel({{"dialogueStringA", "LockedBoxB"}, {"dialogueStringB", ""}});
    talk();
    EXPECT_EQ(box().choiceLocation, 0);
    press();  // while typing: swallowed
    EXPECT_TRUE(box().activated);
    next();
    EXPECT_FALSE(box().activated);
    EXPECT_EQ(line(), "Key used!");
}

TEST_F(DialogueBoxTest, TheVoiceStepOfALineClosedWithinPointFourSecondsPlaysNothingAndStopsTheVoice) {
    // The line's routine is not cancelled by the close: its 0.4 s step comes after it and
    // finds no line open.
    loadLevel({{"dialogueStringA", "HiA"}, {"dialogueStringB", ""}});
    addConversation("HiA", {"Hi"});
    talk();
    const float opened = now();
    next();
    ASSERT_FALSE(box().activated);
    ASSERT_LT(now() - opened, 0.3f) << "closed before the voice's step";
    AudioSource& voice = *box().dialogueSoundSource;
    // An answer's clip is borrowed as the sound to be stopped, so the count for voice0 stays 0
    // unless the late step plays it.
    voice.clip = box().audioChoices[0];
    voice.Play();  // something on the voice source when the step comes
    // Another 0.4 s is sure to pass the line's step, which is due 0.4 s after the opening.
    f.stepSeconds(0.4f);
    EXPECT_EQ(timesPlayed("voice0"), 0) << "no line is open: no voice";
    EXPECT_FALSE(voice.isPlaying()) << "the conversation had voices, so the source is stopped";
    EXPECT_FALSE(boxAnimator().GetBool("hasChoices"));
    EXPECT_EQ(box().index, -1);
}

TEST_F(DialogueBoxTest, ALineDismissedWithinPointFourSecondsLetsItsStepActOnTheNextLine) {
    // Each line's step reads the line open when it comes: line 0's step shows line 1's
    // question and starts line 1's voice early, and line 1's own step starts it again.
    loadLevel({{"dialogueStringA", "QuickA"}, {"dialogueStringB", ""}});
    addConversation("QuickA", {"Hi", "Will you help me with the shiny stuff, please?", "Thanks!"}, 1, "No", "Yes");
    talk();
    next();
    ASSERT_EQ(box().index, 1);
    // Both loops below give up 1 s after this moment, so a voice that does not play fails a check
    // instead of hanging the test.
    const float secondBegan = now();
    ASSERT_FALSE(boxAnimator().GetBool("hasChoices"));
    while (timesPlayed("voice1") == 0 && now() - secondBegan < 1.0f) f.step();
    EXPECT_LT(now() - secondBegan, 0.4f - 0.03f) << "line 1's voice started early, by line 0's step";
    EXPECT_TRUE(boxAnimator().GetBool("hasChoices")) << "and its question shown with it";
    EXPECT_EQ(box().choice2Mesh->text, "Yes");
    EXPECT_EQ(timesPlayed("voice0"), 0);
    while (timesPlayed("voice1") == 1 && now() - secondBegan < 1.0f) f.step();
    EXPECT_NEAR(now() - secondBegan, 0.4f, 0.04f) << "and again by its own step";
}

TEST_F(DialogueBoxTest, WithoutAnswerVoicesTheLineAfterTheQuestionStartsAtOnce) {
    loadLevel({{"audioChoices", json::array()}});
    talk();
    for (int i = 0; i < 3; ++i) next();
    f.stepSeconds(0.45f);
    axis("Horizontal", 0.0f);
    axis("Horizontal", 1.0f);
    axis("Horizontal", 0.0f);
    ASSERT_TRUE(box().extendConvo);
    ASSERT_TRUE(typeOut());
    f.step();
    press();
    EXPECT_EQ(box().index, 4);
    // 19 is the length of this sentence, so the comparison still holds if more has been typed. An
    // empty line would pass as a prefix too, hence the check that follows.
    EXPECT_TRUE(std::string("I love shiny stuff.").starts_with(line().substr(0, 19))) << "typing began at once";
    EXPECT_FALSE(line().empty());
    EXPECT_EQ(timesPlayed("answer1") + timesPlayed("answer2"), 0);
}

TEST_F(DialogueBoxTest, HoldingJumpCountsAsOnePressUntilSubmitAndJumpAreLetGo) {
    loadLevel();
    talk();
    ASSERT_TRUE(typeOut());
    f.step();
    EXPECT_TRUE(box().ableToAdvance);
    axis("Jump", 1.0f);
    EXPECT_EQ(box().index, 1) << "the pad's jump button advances";
    ASSERT_TRUE(typeOut());
    f.stepSeconds(0.5f);
    EXPECT_EQ(box().index, 1) << "held, it does not advance again";
    // Submit goes down before Jump comes up, so there is no frame with both released and the box
    // goes on seeing one press.
    axis("Submit", 1.0f);
    axis("Jump", 0.0f);
    f.step(3);
    EXPECT_TRUE(box().submitKeyIsDown) << "Submit still held";
    axis("Submit", 0.0f);
    f.step();
    EXPECT_FALSE(box().submitKeyIsDown);
    axis("Jump", 1.0f);
    EXPECT_EQ(box().index, 2);
}

TEST_F(DialogueBoxTest, TheFirstHorizontalMoveCountsOnlyAfterTheAxisWasSeenAtRest) {
    loadLevel({{"dialogueStringA", "Zack2A"}, {"dialogueStringB", ""}});
    EXPECT_TRUE(box().horizontalKeyIsDown);
    // The axis is pushed in the same frame as the key that opens the box, so the box has not seen
    // it at rest when the answers appear.
    f.script("1 axis Horizontal 1\n1 key E down\n3 key E up");
    f.step(3);
    ASSERT_TRUE(box().activated);
    f.stepSeconds(0.45f);
    ASSERT_TRUE(boxAnimator().GetBool("hasChoices"));
    EXPECT_EQ(boxAnimator().GetInt("choiceSelection"), 1) << "held from before the box opened: no toggle";
    axis("Horizontal", 0.0f);
    axis("Horizontal", 1.0f);
    EXPECT_EQ(boxAnimator().GetInt("choiceSelection"), 2);
}

TEST_F(DialogueBoxTest, PressesDuringTheCloseOnTheQuestionStartNoSecondClose) {
    loadLevel({{"dialogueStringA", "Zack2A"}, {"dialogueStringB", ""}});
    talk();
    ASSERT_TRUE(typeOut());
    f.step();
    f.stepSeconds(0.4f);
    press();
    EXPECT_TRUE(box().activated);
    // The box is still inside the 0.1 s wait before it closes. A second close started here would
    // speak the answer again.
    press();
    press();
    ASSERT_TRUE(waitClosed(20));
    f.stepSeconds(0.3f);
    EXPECT_EQ(timesPlayed("answer1"), 1) << "one close, one answer";
    f.stepSeconds(1.0f);
    EXPECT_FALSE(player().frozen);
}

TEST_F(DialogueBoxTest, ASecondAppearDuringTheReleaseWaitOpensButTheFirstCloseStillReleasesOnTime) {
    loadLevel({{"dialogueStringA", "LockedBoxB"}, {"dialogueStringB", ""}});
    talk();
    next();
    ASSERT_FALSE(box().activated);
    const float closedAt = now();
    f.stepSeconds(0.5f);
    // Appear is called directly, half a second into the 1 s wait, so the first close's release
    // falls in the middle of this second conversation.
    box().Appear("SimonA", "Simon", Ref<DialogueTrigger>(&trigger()), false, {}, {}, "", {}, "", true);
    EXPECT_TRUE(box().activated);
    EXPECT_TRUE(player().frozen);
    while (now() < closedAt + 1.0f) f.step();
    // The loop ends as soon as the clock reaches the release time. One more step allows for a
    // release that comes a frame later.
    f.step();
    EXPECT_FALSE(player().frozen) << "the first close's release still comes";
    EXPECT_TRUE(box().activated) << "while the second conversation goes on";
    EXPECT_EQ(boxAnimator().GetInt("choiceSelection"), 1);
}

TEST_F(DialogueBoxTest, AKeyMissingFromTheBookLeavesTheBoxClosed) {
    loadLevel({{"dialogueStringA", "NobodyA"}});
    talk();
    EXPECT_FALSE(box().activated);
    EXPECT_EQ(box().index, -1);
    EXPECT_TRUE(f.log().contains("no conversation \"NobodyA\" in the dialogue book"));
}

TEST_F(DialogueBoxTest, ABoxWithoutTypingSoundsTypesItsLinesInSilence) {
    // A box authored without typing sounds used to pick one from the empty list and crash.
    loadLevel({{"dialogueStringA", "WoodSign1A"}, {"audioLinesA", json::array()}, {"audioChoices", json::array()}});
    // The sounds are cleared after the load and before the box opens, because typing begins with
    // the opening.
    box().typeSounds = DialogueBoxController::Clips{};
    talk();
    ASSERT_TRUE(box().activated);
    ASSERT_TRUE(typeOut());
    EXPECT_EQ(line(), "What are these creatures? Never seen anything like this before...");
    EXPECT_EQ(timesPlayed("type1") + timesPlayed("type2"), 0);
    f.step();
    press();
    EXPECT_TRUE(waitClosed());
}

TEST_F(DialogueBoxTest, ACharacterOutsideTheBasicPlaneIsTypedInTwoStepsAndNeverShownByHalves) {
    loadLevel({{"dialogueStringA", "StarA"}, {"audioChoices", json::array()}});
    const std::string star = "\xF0\x9F\x8C\x9F";  // U+1F31F, two 16-bit units
    addConversation("StarA", {"a" + star + "b\xC3\xA9"});
    // Opening through Appear lets the first text be recorded before a single step has run.
    box().Appear("StarA", "Star", Ref<DialogueTrigger>(&trigger()), false, {}, {}, "", {}, "", true);
    std::vector<std::string> shown{line()};
    while (box().typing) {
        f.step();
        shown.push_back(line());
    }
    // Every text shown is a whole-character prefix of the line.
    for (const std::string& s : shown) {
        // Moves on by whole characters and must land exactly on the end of the text; a character
        // cut in two would not fit.
        size_t at = 0;
        while (at < s.size()) at += utf8CharAt(s, at).bytes;
        EXPECT_EQ(at, s.size());
        EXPECT_TRUE(std::string("a" + star + "b\xC3\xA9").starts_with(s));
    }
    EXPECT_EQ(line(), "a" + star + "b\xC3\xA9");
    // The letters take one unit each and the star two: 1 + 2 + 1 + 1 = 5. In UTF-8 the same text
    // is 1 + 4 + 1 + 2 = 8 bytes.
    EXPECT_EQ(utf16Length(line()), 5);
    // "a", then a step showing only "a" (the first half), then the star, "b", "é".
    std::vector<std::string> distinct;
    // Repeats of the same text are folded into one, which leaves the order of the texts without
    // how long each one stood.
    for (const std::string& s : shown)
        if (distinct.empty() || distinct.back() != s) distinct.push_back(s);
    EXPECT_EQ(distinct, (std::vector<std::string>{"a", "a" + star, "a" + star + "b", "a" + star + "b\xC3\xA9"}));
    // The first "a" is there as soon as the box opens, and the second is the step that takes the
    // star's first unit.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "a"), 2) << "the star took two steps";
    EXPECT_EQ(box().cPos, 0);
}

}  // namespace
}  // namespace bm
