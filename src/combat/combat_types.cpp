/*
 * Adds the combat behaviours to the engine's type registry, each under its own class name, in a
 * single pass.
 */
#include "combat/combat_types.h"

#include "combat/attack_hit.h"
#include "combat/attack_spawner.h"
#include "combat/breakable.h"
#include "combat/ejector.h"
#include "combat/enemy_base.h"
#include "combat/flyer.h"
#include "combat/instantiator.h"
#include "combat/laser_damager_on_player.h"
#include "combat/player_hazard.h"
#include "combat/touch_damage.h"
#include "combat/touch_damage_bomb.h"
#include "combat/walker.h"
#include "core/engine/engine.h"

namespace bm {

void registerCombatTypes(Engine& engine) {
    // Held by reference, so the entries land in the engine's own registry and not in a copy.
    TypeRegistry& types = engine.types();
    types.add<AttackHit>("AttackHit");
    types.add<AttackSpawner>("AttackSpawner");
    types.add<EnemyBase>("EnemyBase");
    types.add<Walker>("Walker");
    types.add<Flyer>("Flyer");
    types.add<Breakable>("Breakable");
    types.add<Instantiator>("Instantiator");
    types.add<Ejector>("Ejector");
    // The base first: the hazards take over its fields.
    types.add<PlayerHazard>("PlayerHazard");
    types.add<TouchDamage>("TouchDamage");
    types.add<TouchDamageBomb>("TouchDamageBomb");
    // Its reflect names PlayerHazard through `c.base`, so it depends on that entry having been
    // added above.
    types.add<LaserDamagerOnPlayer>("LaserDamagerOnPlayer");
}

}  // namespace bm
