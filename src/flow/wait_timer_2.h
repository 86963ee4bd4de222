#pragma once
// Loads the main menu (build position 1) 4 s of game time after its scene starts.
#include "flow/scene_switch_timer.h"

namespace bm {

class WaitTimer2 : public SceneSwitchTimer {
public:
    static void reflect(ClassBuilder<WaitTimer2>& c) { reflectWait(c); }

    WaitTimer2() : SceneSwitchTimer(4.0f, 1) {}
};

}  // namespace bm
