#pragma once
// Loads the ending (build position 23) 5 s of game time after its scene starts.
#include "flow/scene_switch_timer.h"

namespace bm {

class WaitTimer : public SceneSwitchTimer {
public:
    static void reflect(ClassBuilder<WaitTimer>& c) { reflectWait(c); }

    WaitTimer() : SceneSwitchTimer(5.0f, 23) {}
};

}  // namespace bm
