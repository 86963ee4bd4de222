/*
 * Exposes two child references besides the shared level objects, then passes both to restore on
 * waking.
 */
#include "state/save_level_7.h"

namespace bm {

void SaveLevel7::reflect(ClassBuilder<SaveLevel7>& c) {
    reflectLevelObjects(c);
    c.field("Level7Luka1", &SaveLevel7::Level7Luka1);
    c.field("Level7Luka2", &SaveLevel7::Level7Luka2);
}

void SaveLevel7::awake() { restore(&Level7Luka1, &Level7Luka2); }

}  // namespace bm
