/*
 * Turns one stored flag into opposite active states: when found, the open box and later form show
 * and the other objects are hidden.
 */
#include "state/save_level.h"

#include "core/scene/game_object.h"
#include "state/save_manager.h"

namespace bm {

void SaveLevel::restore(Ref<GameObject>* earlier, Ref<GameObject>* later) {
    const bool found = SaveManager::readPicture(engine(), number_);
    GamePicture->setActive(!found);
    GamePictureTrigger->setActive(!found);
    BoxClose->setActive(!found);
    BoxTrigger->setActive(!found);
    BoxOpen->setActive(found);
    if (earlier) (*earlier)->setActive(!found);
    if (later) (*later)->setActive(found);
}

}  // namespace bm
