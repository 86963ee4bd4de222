/*
 * Restores level 8 through the shared restore, passing no child references.
 */
#include "state/save_level_8.h"

namespace bm {

void SaveLevel8::reflect(ClassBuilder<SaveLevel8>& c) {
    reflectLevelObjects(c);
}

void SaveLevel8::awake() { restore(nullptr, nullptr); }

}  // namespace bm
