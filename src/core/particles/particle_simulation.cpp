/*
 * Keeps a duplicate-free list of effects and steps the active ones in joining order.
 */
#include "core/particles/particle_simulation.h"

#include <algorithm>

#include "core/particles/particle_system.h"

namespace bm {

void ParticleSimulation::attach(ParticleSystem& effect) {
    if (std::find(effects_.begin(), effects_.end(), &effect) == effects_.end()) effects_.emplace_back(&effect);
}

// Also drops references whose effect is gone.
void ParticleSimulation::detach(ParticleSystem& effect) {
    std::erase_if(effects_, [&](const Ref<ParticleSystem>& r) { return !r || r == &effect; });
}

void ParticleSimulation::animate(float seconds) {
    // Dead references must go first, because the loop dereferences each entry.
    std::erase_if(effects_, [](const Ref<ParticleSystem>& r) { return !r; });
    for (auto& effect : effects_)
        if (effect->isActiveAndEnabled()) effect->simulate(seconds);
}

}  // namespace bm
