#pragma once
// Registers the game-state behaviours (game manager, HUD, coin display) with an engine.

namespace bm {

class Engine;

void registerStateTypes(Engine& engine);

}  // namespace bm
