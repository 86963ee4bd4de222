/*
 * Runs one routine from start that waits, then loads by build position, not name.
 */
#include "flow/scene_switch_timer.h"

#include "core/engine/engine.h"

namespace bm {

void SceneSwitchTimer::start() { startRoutine(waitThenLoad()); }

Routine SceneSwitchTimer::waitThenLoad() {
    co_await wait(wait_time);
    engine().scenes().loadScene(buildPosition_);
}

}  // namespace bm
