#pragma once
// A particle effect: while playing it emits `emissionRate` particles per second
// and `burstCount` at once on Play; Emit(n) adds n at once whether playing or
// not. Particles leave from the object's world position along `direction`
// (in the object's space, so it turns and mirrors with the object) within a
// cone of `spread` degrees, fall with `gravity`, and die after `startLifetime`.
// Once emitted they move in world space, independent of the object.
//
// The simulation runs in the animation stage of the frame with scaled time
// (ParticleSimulation); an effect on an inactive object or a disabled effect
// is neither simulated nor drawn.
#include <cstdint>
#include <vector>

#include "core/data/type_registry.h"
#include "core/particles/particle.h"
#include "core/scene/component.h"

namespace bm {

class ParticleSystem : public Component {
public:
    static void reflect(ClassBuilder<ParticleSystem>& c);

    bool playOnAwake = true;
    // A looping effect emits until Stop; a non-looping one for `duration` seconds after Play.
    bool looping = true;
    float duration = 5.0f;       // seconds
    float startLifetime = 1.0f;  // seconds
    float startSpeed = 5.0f;     // world units per second
    float spread = 30.0f;        // degrees, the full angle of the emission cone
    Vec2 direction{0.0f, 1.0f};  // object space; need not be unit length
    float gravity = 0.0f;        // world units per second squared, downwards
    Color startColor{};
    float startSize = 0.2f;      // world units
    float emissionRate = 10.0f;  // particles per second while playing
    int burstCount = 0;          // particles emitted at once by Play
    // The most any system may hold: content asking for more is refused at load.
    static constexpr int kMaxParticlesLimit = 10000;
    int maxParticles = 1000;     // live particles beyond this are not emitted
    // For effects left behind by shots, spells and hits: once a non-looping effect has played
    // out and its last particle has died, its object is destroyed, so nothing is left behind.
    bool destroyWhenDone = false;

    // State kept by the effect (shown in the dump; values set in content are replaced).
    bool isPlaying = false;
    int totalEmitted = 0;  // particles emitted since creation
    int aliveCount = 0;    // particles alive now

    // Each time the effect becomes active: joins the simulation and, with playOnAwake, plays.
    void onEnable() override;
    void onDisable() override;

    // (Re)starts emitting from the beginning of `duration`, with the burst; on a playing
    // effect too, so that each hit that plays an effect shows its burst.
    void Play();
    // Stops emitting; live particles finish their lives.
    void Stop();
    // Emits `count` particles now; a negative count emits none.
    void Emit(int count);
    // Removes every live particle.
    void Clear();

    // Advances by `seconds` of scaled time: ages and moves particles, then emits.
    void simulate(float seconds);
    const std::vector<Particle>& particles() const { return particles_; }
    // The game frame of the latest simulate(); particles are shown between `previous` and
    // `position` only when that is the latest frame.
    uint64_t simulatedFrame() const { return simulatedFrame_; }

private:
    void spawn(int count);

    std::vector<Particle> particles_;
    float elapsed_ = 0.0f;       // seconds since Play
    float emissionDebt_ = 0.0f;  // fraction of a particle owed by the rate
    uint64_t simulatedFrame_ = 0;
};

}  // namespace bm
