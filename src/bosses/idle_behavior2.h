#pragma once
// State hook of the final boss: idle, then the next jump after a random [minTime, maxTime] seconds.
#include "bosses/timed_behavior.h"

namespace bm {

class IdleBehavior2 : public TimedBehavior {
public:
    IdleBehavior2() : TimedBehavior("jump") {}
    static void reflect(StateHookBuilder<IdleBehavior2>& c) { reflectTimer(c); }
};

}  // namespace bm
