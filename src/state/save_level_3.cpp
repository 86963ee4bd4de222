/*
 * Adds two child references to the shared level objects and passes their addresses to restore on
 * waking.
 */
#include "state/save_level_3.h"

namespace bm {

void SaveLevel3::reflect(ClassBuilder<SaveLevel3>& c) {
    reflectLevelObjects(c);
    c.field("Level3Ana1", &SaveLevel3::Level3Ana1);
    c.field("Level3Ana2", &SaveLevel3::Level3Ana2);
}

void SaveLevel3::awake() { restore(&Level3Ana1, &Level3Ana2); }

}  // namespace bm
