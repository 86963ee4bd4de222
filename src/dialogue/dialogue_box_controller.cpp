#include "dialogue/dialogue_box_controller.h"

#include "core/animation/animator.h"
#include "core/audio/audio_source.h"
#include "core/bodies/box_collider_2d.h"
#include "core/engine/engine.h"
#include "core/text/utf8.h"
#include "core/ui/text.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_trigger.h"
#include "player/new_player.h"

namespace bm {

void DialogueBoxController::reflect(ClassBuilder<DialogueBoxController>& c) {
    c.field("animator", &DialogueBoxController::animator);
    c.field("audioSource", &DialogueBoxController::audioSource);
    c.field("dialogueSoundSource", &DialogueBoxController::dialogueSoundSource);
    c.field("dialogue", &DialogueBoxController::dialogue);
    c.field("currentDialogueTrigger", &DialogueBoxController::currentDialogueTrigger);
    c.field("finishTalkingActivateSceneObject", &DialogueBoxController::finishTalkingActivateSceneObject);
    c.field("audioLines", &DialogueBoxController::audioLines);
    c.field("audioChoices", &DialogueBoxController::audioChoices);
    c.field("selectionSound", &DialogueBoxController::selectionSound);
    c.field("typeSounds", &DialogueBoxController::typeSounds);
    c.field("choice1Mesh", &DialogueBoxController::choice1Mesh);
    c.field("choice2Mesh", &DialogueBoxController::choice2Mesh);
    c.field("nameMesh", &DialogueBoxController::nameMesh);
    c.field("textMesh", &DialogueBoxController::textMesh);
    c.field("ableToAdvance", &DialogueBoxController::ableToAdvance);
    c.field("activated", &DialogueBoxController::activated);
    c.field("choiceLocation", &DialogueBoxController::choiceLocation);
    c.field("cPos", &DialogueBoxController::cPos);
    c.field("characterDiologue", &DialogueBoxController::characterDiologue);
    c.field("choiceDiologue", &DialogueBoxController::choiceDiologue);
    c.field("dialogueTrigger", &DialogueBoxController::dialogueTrigger);
    c.field("extendConvo", &DialogueBoxController::extendConvo);
    c.field("finishTalkingControllerBool", &DialogueBoxController::finishTalkingControllerBool);
    c.field("finishTalkingActivateSceneObjectString", &DialogueBoxController::finishTalkingActivateSceneObjectString);
    c.field("fileName", &DialogueBoxController::fileName);
    c.field("index", &DialogueBoxController::index);
    c.field("repeat", &DialogueBoxController::repeat);
    c.field("horizontalKeyIsDown", &DialogueBoxController::horizontalKeyIsDown);
    c.field("submitKeyIsDown", &DialogueBoxController::submitKeyIsDown);
    c.field("typing", &DialogueBoxController::typing);
}

// --- Opening ---

void DialogueBoxController::Appear(const std::string& fName, const std::string& characterName,
                                   const Ref<DialogueTrigger>& dTrigger, bool useItemAfterClose, const Clips& audioL,
                                   const Clips& audioC, const std::string& finishTalkingAnimBool,
                                   const Ref<GameObject>& finishTalkingActivateGObject,
                                   const std::string& finishTalkingActivateGOString, bool r) {
    // Two triggers whose areas overlap can both take one press; the conversation already open
    // keeps the box (opening the second on top would type its lines from the first one's place).
    if (activated) return;
    if (!dialogue->has(fName)) {
        engine().log().warning("DialogueBoxController on '" + gameObject().path() + "': no conversation \"" + fName +
                               "\" in the dialogue book; the box stays closed");
        return;
    }
    repeat = r;
    finishTalkingActivateSceneObject = finishTalkingActivateGObject;
    finishTalkingControllerBool = finishTalkingAnimBool;
    finishTalkingActivateSceneObjectString = finishTalkingActivateGOString;
    dialogueTrigger = dTrigger;
    choice1Mesh->text.clear();
    choice2Mesh->text.clear();
    fileName = fName;
    audioLines = audioL;
    audioChoices = audioC;
    if (useItemAfterClose) currentDialogueTrigger = dTrigger;
    nameMesh->text = characterName;
    characterDiologue = dialogue->lines(fileName);
    if (asksQuestion()) {
        choiceDiologue = dialogue->lines(fileName + "Choice1");
        choiceLocation = GetChoiceLocation();
    } else {
        choiceLocation = static_cast<int>(characterDiologue.size()) - 1;
    }
    // The press that opened the box is the box's: its release arms the advance once line 0 is
    // typed. A frame tick that did not see that press (it reached the trigger in a later
    // physics step) would otherwise leave the first press after line 0 doing nothing.
    submitKeyIsDown = true;
    animator->SetBool("active", true);
    activated = true;
    NewPlayer::Instance(engine())->Freeze(true);
    startRoutine(Advance());
}

int DialogueBoxController::GetChoiceLocation() const {
    for (size_t i = 0; i < choiceDiologue.size(); ++i)
        if (!choiceDiologue[i].empty()) return static_cast<int>(i);
    return 0;
}

bool DialogueBoxController::asksQuestion() const { return dialogue->has(fileName + "Choice1"); }

// --- Lines ---

Routine DialogueBoxController::Advance() {
    typing = true;
    ++index;
    if (ableToAdvance) animator->SetTrigger("press");
    if (index != choiceLocation) ShowChoices(false);
    if (index == choiceLocation + 1 && asksQuestion() && !audioChoices.empty()) {
        // The line after the question: the chosen answer is spoken first, with the question
        // still on screen.
        audioSource->Stop();
        co_await wait(kAnswerPause);
        if (auto spoken = speakAnswer()) co_await wait(spoken->length());
    }
    textMesh->text.clear();
    startRoutine("TypeText", TypeText());
    co_await wait(kVoiceDelay);
    if (index == choiceLocation && asksQuestion()) ShowChoices(true);
    if (!audioLines.empty()) {
        dialogueSoundSource->Stop();
        if (index >= 0 && index < static_cast<int>(audioLines.size()) && audioLines[index]) playVoice(audioLines[index]);
    }
}

Routine DialogueBoxController::TypeText() {
    const std::string line = characterDiologue.at(index);
    const int length = utf16Length(line);
    for (size_t at = 0; at < line.size();) {
        const Utf8Char c = utf8CharAt(line, at);
        // A character outside the basic plane takes two steps, as two 16-bit units would; it
        // shows whole at its second step, never as half a character.
        for (int unit = 1; unit <= c.units; ++unit) {
            if (++cPos == length) {
                typing = false;
                cPos = 0;
            }
            if (unit == c.units) textMesh->text.append(line, at, c.bytes);
            // A box authored without typing sounds types in silence rather than reading past
            // the empty list.
            if (!typeSounds.empty()) {
                const auto& sound = typeSounds[engine().random().range(0, static_cast<int>(typeSounds.size()))];
                audioSource->PlayOneShot(sound, engine().random().range(kTypeVolumeMin, kTypeVolumeMax));
            }
            co_await wait(kTypeInterval);
        }
        at += c.bytes;
    }
}

void DialogueBoxController::ShowChoices(bool show) {
    animator->SetBool("hasChoices", show);
    if (!show) return;
    choice1Mesh->text = dialogue->lines(fileName + "Choice1").at(choiceLocation);
    choice2Mesh->text = dialogue->lines(fileName + "Choice2").at(choiceLocation);
}

std::shared_ptr<const AudioClip> DialogueBoxController::speakAnswer() {
    // Two answer voices are meant; a missing one (a single voice and option 2) is silence.
    const size_t chosen = animator->GetInt("choiceSelection") == 1 ? 0 : 1;
    if (chosen >= audioChoices.size() || !audioChoices[chosen]) return nullptr;
    playVoice(audioChoices[chosen]);
    return audioChoices[chosen];
}

void DialogueBoxController::playVoice(const std::shared_ptr<const AudioClip>& clip) {
    dialogueSoundSource->setLoop(false);
    dialogueSoundSource->clip = clip;
    dialogueSoundSource->Play();
}

// --- Input ---

void DialogueBoxController::update() {
    if (!activated) return;
    const Input& input = engine().input();
    const float jump = input.deviceAxis("Jump");

    if ((input.getKeyDown("E") || jump > 0.0f) && !submitKeyIsDown) {
        submitKeyIsDown = true;
        // This press is the box's: a trigger's next physics step must not take it again.
        engine().input().useKeyDown("E");
        // A press while typing only marks the key: a line cannot be skipped.
        if (!typing) {
            const int last = static_cast<int>(characterDiologue.size()) - 1;
            if (index >= choiceLocation && (!extendConvo || index >= last)) {
                if (!closing_) startRoutine(Close());
            } else if (ableToAdvance) {
                startRoutine(Advance());
            }
            if (index == 0) ableToAdvance = true;
        }
    }

    if (submitKeyIsDown && input.deviceAxis("Submit") < kReleaseThreshold && jump < kReleaseThreshold && !typing) {
        submitKeyIsDown = false;
        if (index == 0) ableToAdvance = true;
    }

    const float horizontal = input.getAxis("Horizontal");
    if (horizontal != 0.0f && !horizontalKeyIsDown && animator->GetBool("hasChoices")) {
        // Either direction toggles between the two answers.
        if (animator->GetInt("choiceSelection") == 1) {
            animator->SetInt("choiceSelection", 2);
            extendConvo = true;
        } else {
            animator->SetInt("choiceSelection", 1);
            extendConvo = false;
        }
        audioSource->PlayOneShot(selectionSound);
        horizontalKeyIsDown = true;
    }
    if (horizontalKeyIsDown && horizontal == 0.0f) horizontalKeyIsDown = false;
}

// --- Closing ---

Routine DialogueBoxController::Close() {
    closing_ = true;
    if (index == choiceLocation && asksQuestion() && !audioChoices.empty()) {
        // Closing on the question: the answer is spoken, and the box does not wait for it.
        audioSource->Stop();
        co_await wait(kAnswerPause);
        speakAnswer();
    }
    if (currentDialogueTrigger) currentDialogueTrigger->UseItem();
    activated = false;
    animator->SetBool("active", false);
    stopRoutine("TypeText");
    submitKeyIsDown = false;
    ableToAdvance = false;
    extendConvo = false;
    index = -1;
    choiceLocation = 0;
    ShowChoices(false);
    closing_ = false;

    if (!finishTalkingControllerBool.empty())
        dialogueTrigger->gameObject().getComponent<DialogueTrigger>()->useItemController->SetBool(
            finishTalkingControllerBool, true);
    if (finishTalkingActivateSceneObject) {
        finishTalkingActivateSceneObject->setActive(true);
    } else if (!finishTalkingActivateSceneObjectString.empty()) {
        GameObject* named = engine().graph().findByName(finishTalkingActivateSceneObjectString);
        BoxCollider2D* collider = named ? named->getComponent<BoxCollider2D>() : nullptr;
        if (!collider) throw MissingReference();
        collider->setEnabled(true);
    }
    if (!repeat) dialogueTrigger->completed = true;
    dialogueTrigger = {};
    finishTalkingActivateSceneObject = {};
    finishTalkingControllerBool.clear();
    finishTalkingActivateSceneObjectString.clear();

    co_await wait(kReleaseDelay);
    NewPlayer::Instance(engine())->Freeze(false);
    animator->SetInt("choiceSelection", 1);
}

}  // namespace bm
