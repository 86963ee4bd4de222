#pragma once
// Adds the application control to an engine.

namespace bm {

class Engine;

void registerPlatformTypes(Engine& engine);

}  // namespace bm
