/*
 * Restores level 4 through the shared restore, passing no child references.
 */
#include "state/save_level_4.h"

namespace bm {

void SaveLevel4::reflect(ClassBuilder<SaveLevel4>& c) {
    reflectLevelObjects(c);
}

void SaveLevel4::awake() { restore(nullptr, nullptr); }

}  // namespace bm
