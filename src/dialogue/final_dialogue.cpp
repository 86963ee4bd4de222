/*
 * Plays a list of sentences one at a time, typing each into a text and switching the speakers'
 * portraits to match. `index` ties the parts together: Type copies the sentence it points at,
 * update compares the text on screen with that sentence to reveal the continue button, and
 * NextSentence moves it on and starts Type again. The list must hold at least one sentence, since
 * both Type and update read the current one with at().
 */
#include "dialogue/final_dialogue.h"

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/engine/engine.h"
#include "core/text/utf8.h"
#include "core/ui/text.h"

namespace bm {

void FinalDialogue::reflect(ClassBuilder<FinalDialogue>& c) {
    c.field("sentences", &FinalDialogue::sentences);
    c.field("index", &FinalDialogue::index);
    c.field("typingSpeed", &FinalDialogue::typingSpeed);
    c.field("continueButton", &FinalDialogue::continueButton);
    c.field("textController", &FinalDialogue::textController);
    c.field("dialogSound", &FinalDialogue::dialogSound);
    c.field("closeSound", &FinalDialogue::closeSound);
    c.field("Dialoguebox", &FinalDialogue::Dialoguebox);
    c.field("newText", &FinalDialogue::newText);
    c.field("Player1On", &FinalDialogue::Player1On);
    c.field("Player1Of", &FinalDialogue::Player1Of);
    c.field("Player2On", &FinalDialogue::Player2On);
    c.field("Player2Of", &FinalDialogue::Player2Of);
    c.field("PlayerExcited", &FinalDialogue::PlayerExcited);
    c.operation("NextSentence", &FinalDialogue::NextSentence);
    c.operation("SkipDialogue", &FinalDialogue::SkipDialogue);
}

void FinalDialogue::start() { startRoutine("Type", Type()); }

Routine FinalDialogue::Type() {
    const std::string sentence = sentences.at(index);
    for (size_t at = 0; at < sentence.size();) {
        const Utf8Char c = utf8CharAt(sentence, at);
        // Outside the basic plane a character takes two steps and shows whole at the second.
        for (int unit = 1; unit <= c.units; ++unit) {
            if (unit == c.units) newText->text.append(sentence, at, c.bytes);
            // typingSpeed is the pause per unit in seconds, so a larger value types more slowly:
            // 20 plain letters at 0.05 take about 1 s.
            co_await wait(typingSpeed);
        }
        at += c.bytes;
    }
}

void FinalDialogue::update() {
    // The texts become equal only once the last character is appended, so the button stays hidden
    // during typing. An empty sentence matches at once.
    if (newText->text == sentences.at(index)) continueButton->setActive(true);
    if (index == static_cast<int>(sentences.size()) - 1) Dialoguebox->setActive(false);
}

void FinalDialogue::NextSentence() {
    textController->SetTrigger("change");
    dialogSound->Play();
    continueButton->setActive(false);
    if (index < static_cast<int>(sentences.size()) - 1) {
        ++index;
        newText->text.clear();
        startRoutine("Type", Type());
    } else {
        // `index` stays on the last sentence here; the emptied text no longer equals it, so update
        // does not bring the button back.
        newText->text.clear();
        continueButton->setActive(false);
    }
    showPortraits();
}

void FinalDialogue::showPortraits() {
    // Speaker 2 has the odd sentences 1-7 and speaker 1 the even ones 2-8; at 9 speaker 2's
    // portraits give way to the excited one, which stays while speaker 1 answers at 10.
    auto show = [](const Ref<GameObject>& on, const Ref<GameObject>& off, const Ref<GameObject>& on2,
                   const Ref<GameObject>& off2) {
        on->setActive(true);
        off->setActive(false);
        on2->setActive(true);
        off2->setActive(false);
    };
    // `show` turns its first and third arguments on and the other two off. At index 3, Player1Of
    // and Player2On appear while Player1On and Player2Of go. Index 0 matches no branch and leaves
    // the portraits as the scene set them.
    if (index >= 1 && index <= 8) {
        if (index % 2 == 1)
            show(Player1Of, Player1On, Player2On, Player2Of);
        else
            show(Player1On, Player1Of, Player2Of, Player2On);
    } else if (index == 9) {
        Player1On->setActive(false);
        Player1Of->setActive(true);
        Player2On->setActive(false);
        Player2Of->setActive(false);
        PlayerExcited->setActive(true);
    } else if (index == 10) {
        show(Player1On, Player1Of, Player2Of, Player2On);
    }
}

void FinalDialogue::SkipDialogue() {
    Dialoguebox->setActive(false);
    closeSound->Play();
}

}  // namespace bm
