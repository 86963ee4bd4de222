#pragma once
// A hit area: the behaviour of a trigger area that hurts what overlaps it, at
// every physics step of the overlap (the trigger's stay report). It keeps no
// cooldown of its own; the target's recovery window stops one overlap from
// hurting at every step.
//
// An area that targets enemies hurts monsters (and is used up on the first one
// it touches, whether the monster took the hit or not) and breakables (and
// stays). An area that targets the player hurts the player. In bomb mode the
// area is the fuse of a bomb whose EnemyBase sits on the area's parent: it
// blows the bomb up on touching the player or anything on layer 8, and stays
// switched off for `startCollisionDelay` seconds after it is made.
#include "core/data/field_codec.h"
#include "core/data/type_registry.h"
#include "core/routine/routine.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class Collider2D;
class EnemyBase;

enum class AttacksWhat { EnemyBase = 0, NewPlayer = 1 };

template <>
struct EnumNames<AttacksWhat> {
    static constexpr const char* kType = "target kind";
    static constexpr std::array<std::pair<AttacksWhat, const char*>, 2> kNames{{
        {AttacksWhat::EnemyBase, "EnemyBase"},
        {AttacksWhat::NewPlayer, "NewPlayer"},
    }};
};

class AttackHit : public Behaviour {
public:
    static void reflect(ClassBuilder<AttackHit>& c);

    // Bombs detonate against colliders on this layer.
    static constexpr int kDetonateLayer = 8;

    AttacksWhat attacksWhat = AttacksWhat::EnemyBase;
    float startCollisionDelay = 0.0f;  // bomb mode: seconds switched off after creation
    // +1 when the target is right of `parent`, else -1; passed on as the push direction.
    int targetSide = 1;
    Ref<GameObject> parent;  // whose x decides `targetSide`
    bool isBomb = false;
    int hitPower = 1;

    void start() override;
    void onTriggerStay(Collider2D& other) override;

private:
    Routine TempColliderDisable();
    // The bomb's body: the EnemyBase on this area's parent object, if any.
    EnemyBase* bombBody() const;
    void detonate();
};

}  // namespace bm
