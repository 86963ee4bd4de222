#pragma once
// Registers sound clips as an asset kind, the AudioSource component and the AudioSystem.

namespace bm {

class Engine;

void registerAudioTypes(Engine& engine);

}  // namespace bm
