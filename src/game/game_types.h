#pragma once
// Registers every behaviour class of the game with an engine.

namespace bm {

class Engine;

void registerGameTypes(Engine& engine);

}  // namespace bm
