#include "flow/level_selection.h"

#include "core/engine/engine.h"
#include "core/store/store_system.h"
#include "core/ui/button.h"

namespace bm {

void LevelSelection::reflect(ClassBuilder<LevelSelection>& c) { c.field("lvlButtons", &LevelSelection::lvlButtons); }

void LevelSelection::start() {
    const int levelAt = engine().system<StoreSystem>()->getInt("levelAt", 2);
    // Button 0 is opened on every pass, so it ends open whenever a later pass follows.
    for (size_t i = 0; i < lvlButtons.size(); ++i) {
        lvlButtons[0]->interactable = true;
        if (static_cast<int>(i) + 2 >= levelAt) lvlButtons[i]->interactable = false;
    }
}

}  // namespace bm
