#pragma once
// State hook of the first boss's death: marks the Boss on the animator's object
// as dead on entry. A controller on an object without a Boss marks nothing.
#include "core/animation/state_hook.h"
#include "core/animation/state_hook_registry.h"
#include "core/scene/ref.h"

namespace bm {

class Boss;

class DeathBehavior : public StateHook {
public:
    Ref<Boss> boss;  // found on entry

    void onStateEnter(Animator& animator, const StateInfo& state) override;
};

}  // namespace bm
