#pragma once
// Registers the widget classes and the UI system with an engine.

namespace bm {

class Engine;

void registerUiTypes(Engine& engine);

}  // namespace bm
