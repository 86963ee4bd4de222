#pragma once
// Registers the player character's behaviour classes with their fields and operations.

namespace bm {

class Engine;

void registerPlayerTypes(Engine& engine);

}  // namespace bm
