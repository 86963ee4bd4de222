/*
 * Advances counter by simulated time and keeps recovering set until a tick finds counter already
 * past recoveryTime, so the flag drops one tick late.
 */
#include "player/recovery_counter.h"

#include "core/engine/engine.h"

namespace bm {

void RecoveryCounter::reflect(ClassBuilder<RecoveryCounter>& c) {
    c.field("recoveryTime", &RecoveryCounter::recoveryTime);
    c.field("counter", &RecoveryCounter::counter);
    c.field("recovering", &RecoveryCounter::recovering);
}

void RecoveryCounter::update() {
    if (counter <= recoveryTime) {
        counter += engine().clock().deltaTime();
        recovering = true;
    } else {
        recovering = false;
    }
}

}  // namespace bm
