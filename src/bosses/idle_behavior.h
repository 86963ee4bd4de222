#pragma once
// State hook of the first boss: idle, then a jump after a random [minTime, maxTime] seconds.
#include "bosses/timed_behavior.h"

namespace bm {

class IdleBehavior : public TimedBehavior {
public:
    IdleBehavior() : TimedBehavior("jump") {}
    static void reflect(StateHookBuilder<IdleBehavior>& c) { reflectTimer(c); }
};

}  // namespace bm
