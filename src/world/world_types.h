#pragma once
// Registers the world objects and puzzles: platforms, lifts, doors,
// trampolines, the two code locks and the scenery's reactions.
namespace bm {

class Engine;

void registerWorldTypes(Engine& engine);

}  // namespace bm
