/*
 * Makes the dialogue book asset kind and the dialogue behaviours known to an engine, each under a
 * string name.
 */
#include "dialogue/dialogue_types.h"

#include "core/engine/engine.h"
#include "dialogue/activate_new_dialog.h"
#include "dialogue/actrivate_intro_text.h"
#include "dialogue/dialogue.h"
#include "dialogue/dialogue_book.h"
#include "dialogue/dialogue_box_controller.h"
#include "dialogue/dialogue_trigger.h"
#include "dialogue/final_dialogue.h"
#include "dialogue/voice_trigger.h"

namespace bm {

void registerDialogueTypes(Engine& engine) {
    // The loader reports a faulty book by returning null with a one-line error.
    engine.assets().registerKind<DialogueBook>("dialogue book", "dialogue", {".json"}, &DialogueBook::load);
    TypeRegistry& types = engine.types();
    // Each name repeats its class name letter for letter, ActrivateIntroText included.
    types.add<Dialogue>("Dialogue");
    types.add<DialogueBoxController>("DialogueBoxController");
    types.add<DialogueTrigger>("DialogueTrigger");
    types.add<FinalDialogue>("FinalDialogue");
    types.add<ActivateNewDialog>("ActivateNewDialog");
    types.add<VoiceTrigger>("VoiceTrigger");
    types.add<ActrivateIntroText>("ActrivateIntroText");
}

}  // namespace bm
