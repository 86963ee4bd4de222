#pragma once
// Registers the scene-flow behaviours (loader, level unlocks, menus, start-up,
// frame rate, cutscenes and timed switches) with an engine.

namespace bm {

class Engine;

void registerFlowTypes(Engine& engine);

}  // namespace bm
