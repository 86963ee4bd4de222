#pragma once
// State hook of the final boss's intro: always "jump". The draw in `rand` is
// kept (it moves the game's random sequence like the first boss's) but not used.
#include "core/animation/state_hook.h"
#include "core/animation/state_hook_registry.h"

namespace bm {

class introBehavior2 : public StateHook {
public:
    static void reflect(StateHookBuilder<introBehavior2>& c) { c.field("rand", &introBehavior2::rand); }

    int rand = 0;

    void onStateEnter(Animator& animator, const StateInfo& state) override;
};

}  // namespace bm
