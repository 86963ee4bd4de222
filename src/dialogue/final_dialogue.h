#pragma once
// A scripted two-speaker panel, such as the ending: authored sentences typed
// one 16-bit unit every `typingSpeed` seconds, a continue button shown once a
// sentence is whole, two speakers' portraits that swap their highlighted and
// dimmed looks by sentence number, and a skip button. It does not use the
// dialogue book or the dialogue box and does not freeze the player. The last
// sentence is the end mark: the continue that makes it current hides the panel.
//
// Animation parameter of `textController`: trigger "change".
#include <string>
#include <vector>

#include "core/data/type_registry.h"
#include "core/routine/routine.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class AudioSource;
class Text;

class FinalDialogue : public Behaviour {
public:
    static void reflect(ClassBuilder<FinalDialogue>& c);

    std::vector<std::string> sentences;  // in order; the last is the end mark, never shown
    int index = 0;                       // the current sentence
    float typingSpeed = 0.0f;            // seconds between typed units; authored
    Ref<GameObject> continueButton;
    Ref<Animator> textController;
    Ref<AudioSource> dialogSound;  // at each continue
    Ref<AudioSource> closeSound;   // at skip
    Ref<GameObject> Dialoguebox;   // the panel
    Ref<Text> newText;
    Ref<GameObject> Player1On;
    Ref<GameObject> Player1Of;
    Ref<GameObject> Player2On;
    Ref<GameObject> Player2Of;
    Ref<GameObject> PlayerExcited;

    void start() override;
    void update() override;

    // Bound to the continue button.
    void NextSentence();
    // Bound to the skip button.
    void SkipDialogue();

private:
    Routine Type();
    void showPortraits();
};

}  // namespace bm
