#pragma once
// Registers every engine component class and system with an engine.

namespace bm {

class Engine;

void registerCoreTypes(Engine& engine);

}  // namespace bm
