#pragma once
// Damage carrier of a shot against a final boss that wears the tag "Boss": on
// entering such a collider its FinalBoss loses `damage` health, `hurtParticles`
// plays and `HurtVoice` plays. Shields do not stop it.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AudioSource;
class ParticleSystem;

class Projectile2 : public Behaviour {
public:
    static void reflect(ClassBuilder<Projectile2>& c);

    int damage = 0;
    Ref<ParticleSystem> hurtParticles;
    Ref<AudioSource> HurtVoice;

    void onTriggerEnter(Collider2D& other) override;
};

}  // namespace bm
