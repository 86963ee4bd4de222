#pragma once
// State hook of the final boss: jump (its attack), then idle after a random [minTime, maxTime] seconds.
#include "bosses/timed_behavior.h"

namespace bm {

class JumpBehavior2 : public TimedBehavior {
public:
    JumpBehavior2() : TimedBehavior("idle") {}
    static void reflect(StateHookBuilder<JumpBehavior2>& c) { reflectTimer(c); }
};

}  // namespace bm
