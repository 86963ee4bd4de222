#pragma once
// State hook of the first boss's intro: on entry, an even chance of "idle" or "jump".
#include "core/animation/state_hook.h"
#include "core/animation/state_hook_registry.h"

namespace bm {

class introBehavior : public StateHook {
public:
    static void reflect(StateHookBuilder<introBehavior>& c) { c.field("rand", &introBehavior::rand); }

    int rand = 0;  // 0 or 1, drawn on entry

    void onStateEnter(Animator& animator, const StateInfo& state) override;
};

}  // namespace bm
