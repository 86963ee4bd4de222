/*
 * Calls each area's registration function in turn on the same engine, so a new area needs its own
 * call in `registerGameTypes`. Spell types have a call of their own, apart from
 * `registerCombatTypes`.
 */
#include "game/game_types.h"

#include "bosses/boss_types.h"
#include "combat/combat_types.h"
#include "combat/spell_types.h"
#include "core/engine/engine.h"
#include "dialogue/dialogue_types.h"
#include "flow/flow_types.h"
#include "player/player_types.h"
#include "scenery/scenery_types.h"
#include "state/state_types.h"
#include "world/world_types.h"

namespace bm {

void registerGameTypes(Engine& engine) {
    registerPlayerTypes(engine);
    registerStateTypes(engine);
    registerFlowTypes(engine);
    registerWorldTypes(engine);
    registerSceneryTypes(engine);
    registerCombatTypes(engine);
    registerDialogueTypes(engine);
    registerBossTypes(engine);
    registerSpellTypes(engine);
}

}  // namespace bm
