/*
 * Restores level 6 through the shared restore, passing no child references.
 */
#include "state/save_level_6.h"

namespace bm {

void SaveLevel6::reflect(ClassBuilder<SaveLevel6>& c) {
    reflectLevelObjects(c);
}

void SaveLevel6::awake() { restore(nullptr, nullptr); }

}  // namespace bm
