/*
 * Makes the boss classes known to the engine by name, in two registries: scene behaviours first,
 * then the hooks that animation states run. Each string is the name that data uses for the class,
 * so changing one here means changing the data with it.
 */
#include "bosses/boss_types.h"

#include "bosses/activate_boss1.h"
#include "bosses/boss.h"
#include "bosses/boss_base.h"
#include "bosses/boss_sounds.h"
#include "bosses/boss_sounds2.h"
#include "bosses/death_behavior.h"
#include "bosses/final_boss.h"
#include "bosses/idle_behavior.h"
#include "bosses/idle_behavior2.h"
#include "bosses/intro_behavior.h"
#include "bosses/intro_behavior2.h"
#include "bosses/jump_behavior.h"
#include "bosses/jump_behavior2.h"
#include "core/animation/animation_types.h"
#include "core/engine/engine.h"

namespace bm {

void registerBossTypes(Engine& engine) {
    TypeRegistry& types = engine.types();
    types.add<ActivateBoss1>("ActivateBoss1");
    // The base class first: the two bosses take over its fields.
    types.add<BossBase>("BossBase");
    types.add<Boss>("Boss");
    types.add<FinalBoss>("FinalBoss");
    types.add<BossSounds>("BossSounds");
    types.add<BossSounds2>("BossSounds2");

    // TimedBehavior is not added: the idle and jump hooks derive from it and publish its timer
    // fields through their own reflect.
    StateHookRegistry& hooks = stateHooks(engine);
    hooks.add<introBehavior>("introBehavior");
    hooks.add<IdleBehavior>("IdleBehavior");
    hooks.add<JumpBehavior>("JumpBehavior");
    hooks.add<DeathBehavior>("DeathBehavior");
    hooks.add<introBehavior2>("introBehavior2");
    hooks.add<IdleBehavior2>("IdleBehavior2");
    hooks.add<JumpBehavior2>("JumpBehavior2");
}

}  // namespace bm
