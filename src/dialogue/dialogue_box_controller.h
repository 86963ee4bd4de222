#pragma once
// The panel in which every conversation with a child, a sign or a locked thing
// is held; one per level scene, reached through GameManager::dialogueBoxController
// and opened by a DialogueTrigger with Appear.
//
// While open the player is frozen. The box shows the speaker's name, types the
// lines of one conversation of the book one 16-bit unit every 0.01 s with a
// typing sound each, starts each line's voice 0.4 s after the line, and on the
// question's line shows two answers that the horizontal axis toggles. Option 1
// ends the conversation on that line, option 2 runs it to its last line; the
// chosen answer is spoken when the trigger gave answer voices. At the close it
// completes the trigger's trade, does the finish-talking actions, marks the
// trigger completed unless it may repeat, and releases the player 1 s later.
//
// Put it on an object that stays active (the canvas): its routines end with it.
// The panel itself is shown and hidden by the animator.
//
// Animation parameters of `animator`: bool "active" (the panel is shown), bool
// "hasChoices" (the answers are shown), int "choiceSelection" (the highlighted
// answer, 1 or 2; the controller must start it at 1), trigger "press".
// Input: the talk key E (virtual input), the device axes "Jump" and "Submit",
// the virtual axis "Horizontal".
#include <memory>
#include <string>
#include <vector>

#include "core/audio/audio_clip.h"
#include "core/data/type_registry.h"
#include "core/routine/routine.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class AudioSource;
class Dialogue;
class DialogueTrigger;
class Text;

class DialogueBoxController : public Behaviour {
public:
    static void reflect(ClassBuilder<DialogueBoxController>& c);

    using Clips = std::vector<std::shared_ptr<const AudioClip>>;

    // Seconds between two typed units.
    static constexpr float kTypeInterval = 0.01f;
    // Volume scale of a typing sound, drawn uniformly from this range.
    static constexpr float kTypeVolumeMin = 0.3f;
    static constexpr float kTypeVolumeMax = 0.5f;
    // Seconds from the start of a line to its voice and its question.
    static constexpr float kVoiceDelay = 0.4f;
    // Seconds of quiet before an answer is spoken.
    static constexpr float kAnswerPause = 0.1f;
    // Seconds from the close to the player's release.
    static constexpr float kReleaseDelay = 1.0f;
    // "Submit" and "Jump" below this count as let go.
    static constexpr float kReleaseThreshold = 0.001f;

    Ref<Animator> animator;
    Ref<AudioSource> audioSource;          // effects: typing and the selection sound
    Ref<AudioSource> dialogueSoundSource;  // voices: each voice is played as its clip, so a stop cuts it
    Ref<Dialogue> dialogue;
    // The trade trigger whose UseItem runs at the close; remembered when a B conversation opens.
    Ref<DialogueTrigger> currentDialogueTrigger;
    Ref<GameObject> finishTalkingActivateSceneObject;
    Clips audioLines;    // a voice per line index; may be shorter than the conversation, may hold none
    Clips audioChoices;  // [0] speaks option 1, [1] option 2; empty for no answer voices
    std::shared_ptr<const AudioClip> selectionSound;
    Clips typeSounds;  // one at random per typed unit; none types in silence
    Ref<Text> choice1Mesh;
    Ref<Text> choice2Mesh;
    Ref<Text> nameMesh;
    Ref<Text> textMesh;
    bool ableToAdvance = false;  // a submit press may start the next line; armed during line 0
    bool activated = false;      // the box is open
    int choiceLocation = 0;      // the question's line, or the last line without a question
    int cPos = 0;                // units of the current line typed so far
    std::vector<std::string> characterDiologue;  // the lines of the open conversation
    std::vector<std::string> choiceDiologue;     // its key + "Choice1" entry
    Ref<DialogueTrigger> dialogueTrigger;         // the trigger that opened it
    bool extendConvo = false;  // option 2 is selected: the conversation goes past its question
    std::string finishTalkingControllerBool;
    std::string finishTalkingActivateSceneObjectString;
    std::string fileName;  // the open conversation's dialogue key
    int index = -1;        // the current line; -1 while closed
    bool repeat = false;   // the opening trigger may be talked to again
    bool horizontalKeyIsDown = true;  // the axis moved the selection and has not come back to 0
    bool submitKeyIsDown = true;      // a press was taken and its release not yet seen
    bool typing = true;               // the current line is still being typed

    void update() override;

    // Opens the box on the conversation `fName`. A key the book does not hold changes
    // nothing (a fault of the scene, logged once per key).
    void Appear(const std::string& fName, const std::string& characterName, const Ref<DialogueTrigger>& dTrigger,
                bool useItemAfterClose, const Clips& audioL, const Clips& audioC, const std::string& finishTalkingAnimBool,
                const Ref<GameObject>& finishTalkingActivateGObject, const std::string& finishTalkingActivateGOString,
                bool r);
    // The first line of choiceDiologue that is not empty; 0 when all are.
    int GetChoiceLocation() const;

private:
    void ShowChoices(bool show);
    Routine Advance();
    Routine TypeText();
    Routine Close();
    // Whether the open conversation asks a question.
    bool asksQuestion() const;
    // Speaks the answer highlighted now and returns its voice; null when it has none.
    std::shared_ptr<const AudioClip> speakAnswer();
    void playVoice(const std::shared_ptr<const AudioClip>& clip);

    bool closing_ = false;  // a Close is in its pause before the box shuts: no second one starts
};

}  // namespace bm
