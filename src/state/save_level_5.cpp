/*
 * Registers the level's two child references after the shared objects and passes both to restore
 * on waking.
 */
#include "state/save_level_5.h"

namespace bm {

void SaveLevel5::reflect(ClassBuilder<SaveLevel5>& c) {
    reflectLevelObjects(c);
    c.field("Level5Ava1", &SaveLevel5::Level5Ava1);
    c.field("Level5Ava2", &SaveLevel5::Level5Ava2);
}

void SaveLevel5::awake() { restore(&Level5Ava1, &Level5Ava2); }

}  // namespace bm
