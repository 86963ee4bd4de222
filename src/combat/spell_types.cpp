/*
 * Enters the combat classes in the engine's type registry under string names.
 */
#include "combat/spell_types.h"

#include "combat/aoe_bullet.h"
#include "combat/aoe_magic.h"
#include "combat/projectile.h"
#include "combat/projectile2.h"
#include "combat/projectile_final_boss.h"
#include "combat/spawn_enemies.h"
#include "combat/weapon.h"
#include "core/engine/engine.h"

namespace bm {

void registerSpellTypes(Engine& engine) {
    TypeRegistry& types = engine.types();
    // Clip tracks look up their component by such a string, so changing one here breaks the clips
    // that still use the old name.
    types.add<AOEMagic>("AOEMagic");
    types.add<AOEBullet>("AOEBullet");
    types.add<Weapon>("Weapon");
    types.add<Projectile>("Projectile");
    types.add<ProjectileFinalBoss>("ProjectileFinalBoss");
    types.add<Projectile2>("Projectile2");
    types.add<SpawnEnemies>("SpawnEnemies");
}

}  // namespace bm
