#pragma once
// What WaitTimer, WaitTimer1 and WaitTimer2 share: when created, wait
// `wait_time` seconds of game time (never at time scale 0), then load the
// scene at a fixed build position (a plain load). Leaving the scene earlier
// ends the wait without a load.
#include "core/data/type_registry.h"
#include "core/routine/routine.h"
#include "core/scene/behaviour.h"

namespace bm {

class SceneSwitchTimer : public Behaviour {
public:
    float wait_time;  // seconds of game time

    void start() override;

protected:
    SceneSwitchTimer(float waitTime, int buildPosition) : wait_time(waitTime), buildPosition_(buildPosition) {}

    template <class T>
    static void reflectWait(ClassBuilder<T>& c) {
        c.field("wait_time", &T::wait_time);
    }

private:
    Routine waitThenLoad();

    int buildPosition_;
};

}  // namespace bm
