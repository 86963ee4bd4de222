#pragma once
// Advances every active particle effect once per frame, in the animation stage,
// by the frame's scaled duration (so a paused game freezes its particles).
// Effects join when they become active and leave when they stop being so; the
// list, in joining order, is also what the renderer draws.
#include <vector>

#include "core/engine/engine_system.h"
#include "core/scene/ref.h"

namespace bm {

class ParticleSystem;

class ParticleSimulation : public EngineSystem {
public:
    void attach(ParticleSystem& effect);
    void detach(ParticleSystem& effect);

    void animate(float seconds) override;

    // The effects being simulated; some may have been destroyed since (test the Ref).
    const std::vector<Ref<ParticleSystem>>& effects() const { return effects_; }

private:
    std::vector<Ref<ParticleSystem>> effects_;
};

}  // namespace bm
