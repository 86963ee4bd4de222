#pragma once
// Registers the spells, the shots that wear the bosses down and the bomber spawner.
namespace bm {

class Engine;

void registerSpellTypes(Engine& engine);

}  // namespace bm
