#pragma once
// Registers the video clip asset kind (content/videos/) and the video player with an engine.

namespace bm {

class Engine;

void registerVideoTypes(Engine& engine);

}  // namespace bm
