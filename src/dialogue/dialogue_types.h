#pragma once
// Registers the dialogue behaviours (book, box, triggers, ending dialogue, story
// triggers) and the dialogue book asset kind with an engine.

namespace bm {

class Engine;

void registerDialogueTypes(Engine& engine);

}  // namespace bm
