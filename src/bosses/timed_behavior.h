#pragma once
// The part the bosses' timed state hooks share: on entering the state a
// duration is drawn from [minTime, maxTime] (both ends included); each frame
// in the state, once it has run out, the hook asks its controller for the next
// move's trigger (again every frame until the state is left), otherwise it
// counts down by the frame's scaled time.
#include <string>

#include "core/animation/state_hook.h"
#include "core/animation/state_hook_registry.h"

namespace bm {

class TimedBehavior : public StateHook {
public:
    float timer = 0.0f;    // seconds left in the state
    float minTime = 0.0f;  // seconds, authored per state
    float maxTime = 0.0f;

    void onStateEnter(Animator& animator, const StateInfo& state) override;
    void onStateUpdate(Animator& animator, const StateInfo& state) override;

protected:
    explicit TimedBehavior(const char* nextTrigger) : nextTrigger_(nextTrigger) {}

    template <class T>
    static void reflectTimer(StateHookBuilder<T>& c) {
        c.field("timer", &TimedBehavior::timer);
        c.field("minTime", &TimedBehavior::minTime);
        c.field("maxTime", &TimedBehavior::maxTime);
    }

private:
    std::string nextTrigger_;
};

}  // namespace bm
