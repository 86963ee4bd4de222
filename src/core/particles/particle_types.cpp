/*
 * Puts ParticleSystem in the engine's type registry under that name, then passes the engine a
 * newly made ParticleSimulation.
 */
#include "core/particles/particle_types.h"

#include <memory>

#include "core/engine/engine.h"
#include "core/particles/particle_simulation.h"
#include "core/particles/particle_system.h"

namespace bm {

void registerParticleTypes(Engine& engine) {
    engine.types().add<ParticleSystem>("ParticleSystem");
    engine.addSystem(std::make_unique<ParticleSimulation>());
}

}  // namespace bm
