#pragma once

namespace bm {

class Engine;

// Registers the hit areas, monsters, breakables, loot and hazards.
void registerCombatTypes(Engine& engine);

}  // namespace bm
