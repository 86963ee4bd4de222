#pragma once
// Loads the main menu (build position 1) 5 s of game time after its scene starts.
#include "flow/scene_switch_timer.h"

namespace bm {

class WaitTimer1 : public SceneSwitchTimer {
public:
    static void reflect(ClassBuilder<WaitTimer1>& c) { reflectWait(c); }

    WaitTimer1() : SceneSwitchTimer(5.0f, 1) {}
};

}  // namespace bm
