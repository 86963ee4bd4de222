/*
 * Registers the shared level objects plus two child forms, and restores them all on awake.
 */
#include "state/save_level_1.h"

namespace bm {

void SaveLevel1::reflect(ClassBuilder<SaveLevel1>& c) {
    reflectLevelObjects(c);
    c.field("Level1Ema1", &SaveLevel1::Level1Ema1);
    c.field("Level1Ema2", &SaveLevel1::Level1Ema2);
}

void SaveLevel1::awake() { restore(&Level1Ema1, &Level1Ema2); }

}  // namespace bm
