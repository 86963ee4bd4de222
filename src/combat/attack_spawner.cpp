/*
 * Creates and removes one hit area at a time in answer to named calls. SpawnAttack stores the copy
 * in `current`, which blocks a second one until it is gone; ClearAttack or the expiry routine ends
 * it.
 */
#include "combat/attack_spawner.h"

#include "combat/attack_hit.h"
#include "core/engine/engine.h"

namespace bm {

void AttackSpawner::reflect(ClassBuilder<AttackSpawner>& c) {
    c.field("attack", &AttackSpawner::attack);
    c.field("hitArea", &AttackSpawner::hitArea);
    c.field("offset", &AttackSpawner::offset);
    c.field("lifetime", &AttackSpawner::lifetime);
    c.field("current", &AttackSpawner::current);
    c.operation("SpawnAttack", &AttackSpawner::SpawnAttack);
    c.operation("ClearAttack", &AttackSpawner::ClearAttack);
}

void AttackSpawner::SpawnAttack(std::string name) {
    if (name != attack || current || !hitArea) return;
    GameObject& owner = gameObject();
    // A `parent` already set in the template is kept.
    auto adopt = [&owner](GameObject& copy) {
        if (AttackHit* hit = copy.getComponent<AttackHit>(); hit && !hit->parent) hit->parent = Ref<GameObject>(&owner);
    };
    // The offset is turned into a world point for the creation call.
    GameObject* area = engine().instantiate(*hitArea, transform().transformPoint(offset), 0.0f, adopt, &owner);
    if (!area) return;
    // Written again in local terms, so the copy sits exactly at `offset`, unrotated relative to
    // its owner.
    area->transform().setLocalPosition(offset);
    area->transform().setLocalRotation(0.0f, 0.0f);
    current = Ref<GameObject>(area);
    if (lifetime > 0.0f) startRoutine(expire(current));
}

void AttackSpawner::ClearAttack(std::string name) {
    if (name != attack || !current) return;
    engine().destroy(*current);
    // Emptied at once, so the next SpawnAttack is not refused.
    current = nullptr;
}

// Holds its own reference rather than reading `current`, so an old timer cannot remove a newer
// copy.
Routine AttackSpawner::expire(Ref<GameObject> area) {
    co_await wait(lifetime);
    if (area) engine().destroy(*area);
}

}  // namespace bm
