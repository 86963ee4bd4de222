#pragma once
// Registers the physics components and the Physics2D system with an engine.

namespace bm {

class Engine;

void registerBodiesTypes(Engine& engine);

}  // namespace bm
