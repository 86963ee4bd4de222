#pragma once
// Registers the bosses' behaviours and their animation state hooks.
namespace bm {

class Engine;

void registerBossTypes(Engine& engine);

}  // namespace bm
