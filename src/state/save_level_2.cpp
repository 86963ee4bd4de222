/*
 * Restores level 2 through the shared restore, passing no child references.
 */
#include "state/save_level_2.h"

namespace bm {

void SaveLevel2::reflect(ClassBuilder<SaveLevel2>& c) {
    reflectLevelObjects(c);
}

void SaveLevel2::awake() { restore(nullptr, nullptr); }

}  // namespace bm
