/*
 * Turns trigger overlaps into damage. Each stay report first works out the push side, then applies
 * the hit according to `attacksWhat`, and finally checks whether a bomb should go off. A bomb's
 * own collider is switched off at the start and back on by a routine, so no overlap is acted on
 * until the delay has passed.
 */
#include "combat/attack_hit.h"

#include "combat/breakable.h"
#include "combat/enemy_base.h"
#include "core/bodies/collider_2d.h"
#include "core/engine/engine.h"
#include "player/new_player.h"

namespace bm {

void AttackHit::reflect(ClassBuilder<AttackHit>& c) {
    c.field("attacksWhat", &AttackHit::attacksWhat);
    c.field("startCollisionDelay", &AttackHit::startCollisionDelay);
    c.field("targetSide", &AttackHit::targetSide);
    c.field("parent", &AttackHit::parent);
    c.field("isBomb", &AttackHit::isBomb);
    c.field("hitPower", &AttackHit::hitPower);
}

void AttackHit::start() {
    if (isBomb) startRoutine(TempColliderDisable());
}

Routine AttackHit::TempColliderDisable() {
    Collider2D* own = gameObject().getComponent<Collider2D>();
    if (own) own->setEnabled(false);
    co_await wait(startCollisionDelay);
    if (own) own->setEnabled(true);
}

// The result is null for an area without a parent object or whose parent carries no EnemyBase;
// detonate then does nothing.
EnemyBase* AttackHit::bombBody() const {
    GameObject* body = gameObject().parent();
    return body ? body->getComponent<EnemyBase>() : nullptr;
}

void AttackHit::detonate() {
    if (EnemyBase* body = bombBody()) body->Die();
}

// A parent at x 5 and a target at x 7 give 1; a target at x 3 gives -1.
void AttackHit::onTriggerStay(Collider2D& other) {
    GameObject& target = other.gameObject();
    // Equal positions count as left.
    targetSide = parent->transform().position().x < target.transform().position().x ? 1 : -1;

    if (attacksWhat == AttacksWhat::EnemyBase) {
        if (EnemyBase* enemy = target.getComponent<EnemyBase>()) {
            enemy->GetHurt(targetSide, hitPower);
            // Used up on the first monster, whether or not it was recovering.
            engine().destroy(gameObject());
        } else if (Breakable* breakable = target.getComponent<Breakable>()) {
            // Reached only when the target has no EnemyBase; breakables take no push side.
            breakable->GetHurt(hitPower);
        }
    }

    // The component only identifies the target; the hit goes to the shared instance.
    if (attacksWhat == AttacksWhat::NewPlayer && target.getComponent<NewPlayer>()) {
        NewPlayer::Instance(engine())->GetHurt(targetSide, hitPower);
        // The bomb goes off whether or not the player took the hit.
        if (isBomb) detonate();
    }

    // Independent of `attacksWhat`, so layer 8 sets off a bomb of either kind.
    if (isBomb && target.layer == kDetonateLayer) detonate();
}

}  // namespace bm
