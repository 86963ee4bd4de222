#pragma once
// Registers sprites as an asset kind and the drawing components.

namespace bm {

class Engine;

void registerRenderTypes(Engine& engine);

}  // namespace bm
