#pragma once
// Registers the particle effect class and its simulation with an engine.

namespace bm {

class Engine;

void registerParticleTypes(Engine& engine);

}  // namespace bm
