#pragma once
// Registers the camera and the follow rig with an engine.

namespace bm {

class Engine;

void registerCameraTypes(Engine& engine);

}  // namespace bm
