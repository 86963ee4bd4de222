#pragma once
// What Projectile and ProjectileFinalBoss share: on entering a collider with
// the boss's tag, the boss behaviour on that collider's object loses `damage`
// health, `hurtParticles` is switched on and `HurtVoice` plays; the shot flies
// on. Entering a collider tagged "Shield" (also right after a hit) removes the
// shot. A tagged collider without that boss behaviour takes no damage.
#include "core/audio/audio_source.h"
#include "core/bodies/collider_2d.h"
#include "core/data/type_registry.h"
#include "core/engine/engine.h"
#include "core/scene/behaviour.h"
#include "core/scene/game_object.h"
#include "core/scene/ref.h"

namespace bm {

template <class TargetBoss>
class BossProjectile : public Behaviour {
public:
    int damage = 0;
    Ref<AudioSource> HurtVoice;
    Ref<GameObject> hurtParticles;

    void onTriggerEnter(Collider2D& other) override {
        GameObject& hit = other.gameObject();
        if (hit.tag == bossTag_) {
            if (TargetBoss* boss = hit.getComponent<TargetBoss>()) {
                boss->health -= damage;
                hurtParticles->setActive(true);
                HurtVoice->Play();
            }
        }
        if (hit.tag == "Shield") engine().destroy(gameObject());
    }

protected:
    explicit BossProjectile(const char* bossTag) : bossTag_(bossTag) {}

    template <class T>
    static void reflectShot(ClassBuilder<T>& c) {
        c.field("damage", &BossProjectile::damage);
        c.field("HurtVoice", &BossProjectile::HurtVoice);
        c.field("hurtParticles", &BossProjectile::hurtParticles);
    }

private:
    const char* bossTag_;
};

}  // namespace bm
