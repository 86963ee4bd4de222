/*
 * Emits particles from an object's position and moves them until their lifetime ends. Enabling
 * joins the ParticleSimulation, which then calls simulate with the step length; Play, Emit and the
 * steady emission all create particles through spawn, which enforces maxParticles. Particles live
 * in world space, so they do not follow the object after they are made.
 */
#include "core/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "core/engine/engine.h"
#include "core/particles/particle_simulation.h"

namespace bm {

void ParticleSystem::reflect(ClassBuilder<ParticleSystem>& c) {
    c.field("playOnAwake", &ParticleSystem::playOnAwake);
    c.field("looping", &ParticleSystem::looping);
    c.field("duration", &ParticleSystem::duration);
    c.field("startLifetime", &ParticleSystem::startLifetime);
    c.field("startSpeed", &ParticleSystem::startSpeed);
    c.field("spread", &ParticleSystem::spread);
    c.field("direction", &ParticleSystem::direction);
    c.field("gravity", &ParticleSystem::gravity);
    c.field("startColor", &ParticleSystem::startColor);
    c.field("startSize", &ParticleSystem::startSize);
    c.field("emissionRate", &ParticleSystem::emissionRate);
    c.field("burstCount", &ParticleSystem::burstCount);
    c.field("maxParticles", &ParticleSystem::maxParticles,
            {[](const int& n) { return n >= 0 && n <= kMaxParticlesLimit; }, "a whole number from 0 to 10000"});
    c.field("destroyWhenDone", &ParticleSystem::destroyWhenDone);
    c.field("isPlaying", &ParticleSystem::isPlaying);
    c.field("totalEmitted", &ParticleSystem::totalEmitted);
    c.field("aliveCount", &ParticleSystem::aliveCount);
    c.operation("Play", &ParticleSystem::Play);
    c.operation("Stop", &ParticleSystem::Stop);
    c.operation("Emit", &ParticleSystem::Emit);
    c.operation("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::onEnable() {
    if (auto* simulation = engine().system<ParticleSimulation>()) simulation->attach(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::onDisable() {
    if (auto* simulation = engine().system<ParticleSimulation>()) simulation->detach(*this);
}

// Restarts the timing and fires the burst again, but leaves live particles alone; they still take
// up room under maxParticles.
void ParticleSystem::Play() {
    isPlaying = true;
    elapsed_ = 0.0f;
    emissionDebt_ = 0.0f;
    spawn(burstCount);
}

// Ends emission only: live particles keep moving and ageing in simulate.
void ParticleSystem::Stop() {
    isPlaying = false;
    emissionDebt_ = 0.0f;
}

void ParticleSystem::Emit(int count) { spawn(count); }

void ParticleSystem::Clear() {
    particles_.clear();
    aliveCount = 0;
}

void ParticleSystem::simulate(float seconds) {
    simulatedFrame_ = engine().clock().frameCount();
    // Done even when seconds is 0, so that a paused particle has previous equal to position and is
    // drawn standing still.
    for (Particle& p : particles_) p.previous = p.position;
    if (seconds > 0.0f) {
        for (Particle& p : particles_) {
            p.age += seconds;
            // Velocity changes before position, so the new speed already counts in this step.
            p.velocity.y -= gravity * seconds;
            p.position += p.velocity * seconds;
        }
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    }
    // Emission follows ageing, so particles that just died have freed their room and new ones
    // first move in the next step.
    if (isPlaying) {
        // A non-looping effect emits only for the part of this step inside its duration.
        float emitting = looping ? seconds : std::clamp(duration - elapsed_, 0.0f, seconds);
        elapsed_ += seconds;
        if (emissionRate > 0.0f && emitting > 0.0f) {
            // Capped so a huge rate cannot overflow the count; the cap drops the excess anyway.
            emissionDebt_ = std::min(emissionDebt_ + emissionRate * emitting, static_cast<float>(maxParticles) + 1.0f);
            // Whole particles are spawned and the fraction is carried over. At a rate of 10 and
            // steps of 0.016 s the debt grows by 0.16; the seventh step reaches 1.12, spawns one
            // and keeps 0.12.
            int due = static_cast<int>(emissionDebt_);
            emissionDebt_ -= static_cast<float>(due);
            spawn(due);
        }
        // Waits for the last particle too, so destroying the object does not cut off particles
        // still in flight. Clearing isPlaying keeps this from running again next step.
        if (!looping && elapsed_ >= duration && particles_.empty()) {
            isPlaying = false;
            if (destroyWhenDone) engine().destroy(gameObject());
        }
    }
    aliveCount = static_cast<int>(particles_.size());
}

void ParticleSystem::spawn(int count) {
    // Requests beyond the free room are dropped, not queued; a zero or negative count does
    // nothing.
    int room = maxParticles - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count <= 0) return;
    const Affine2 world = transform().worldMatrix();
    // Normalizing removes the object's scale, so startSpeed alone sets the speed. A direction with
    // no usable length falls back to straight up.
    Vec2 axis = world.applyLinear(direction).normalized();
    if (axis == Vec2{}) axis = {0.0f, 1.0f};
    Random& random = engine().random();
    constexpr float kRadiansPerDegree = 0.017453292f;
    for (int i = 0; i < count; ++i) {
        // spread is the full angle in degrees, centred on the axis: 30 gives turns from -15 to 15.
        float turn = random.range(-0.5f * spread, 0.5f * spread) * kRadiansPerDegree;
        float c = std::cos(turn), s = std::sin(turn);
        Vec2 heading{axis.x * c - axis.y * s, axis.x * s + axis.y * c};
        particles_.push_back(
            {world.translation, heading * startSpeed, startColor, startSize, 0.0f, startLifetime, world.translation});
    }
    totalEmitted += count;
    aliveCount = static_cast<int>(particles_.size());
}

}  // namespace bm
