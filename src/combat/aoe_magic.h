#pragma once
// Casts a spell on the fire key (Delete, pressed in this frame), at most
// `attackrate` times per second: sets "attack" on `animator`, makes a
// `bulletTemplate` at the fire point (turned and mirrored like it) and plays
// `FireSpell`. Holding the key casts once.
#include <memory>

#include "core/data/object_template.h"
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Animator;
class AudioSource;

class AOEMagic : public Behaviour {
public:
    static void reflect(ClassBuilder<AOEMagic>& c);

    Ref<GameObject> firePoint;
    std::shared_ptr<const ObjectTemplate> bulletTemplate;
    Ref<Animator> animator;
    Ref<AudioSource> FireSpell;
    float attackrate = 2.0f;      // casts per second
    float nextAttackTime = 0.0f;  // game time (scaled seconds) of the earliest next cast

    void update() override;

private:
    void cast();
};

}  // namespace bm
