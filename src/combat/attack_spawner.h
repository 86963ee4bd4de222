#pragma once
// Gives an attacker (the player) its hit areas. An enemy-targeting hit area is
// used up on the first monster it touches, so one that sits on the player for
// good would work once; instead the attack's animation clip calls
// SpawnAttack("name") and a fresh copy of `hitArea` is made as a child of this
// object at `offset` (mirrored with it). The copy goes after `lifetime`
// seconds, or at ClearAttack("name") when `lifetime` is 0, or when a monster
// uses it up. An AttackHit without a `parent` on the copy's root gets this
// object, so the push goes away from the attacker.
//
// Several spawners may sit on one object: the clip's argument picks the one
// whose `attack` matches.
#include <memory>
#include <string>

#include "core/data/object_template.h"
#include "core/data/type_registry.h"
#include "core/math/vec2.h"
#include "core/routine/routine.h"
#include "core/scene/behaviour.h"
#include "core/scene/ref.h"

namespace bm {

class AttackSpawner : public Behaviour {
public:
    static void reflect(ClassBuilder<AttackSpawner>& c);

    std::string attack;  // the name the clips use
    std::shared_ptr<const ObjectTemplate> hitArea;
    Vec2 offset{};         // local position of the copy, world units
    float lifetime = 0.0f;  // seconds; 0 lasts until ClearAttack
    Ref<GameObject> current;  // the live copy, if any

    // Makes a copy unless this attack's previous one still lives.
    void SpawnAttack(std::string name);
    void ClearAttack(std::string name);

private:
    Routine expire(Ref<GameObject> area);
};

}  // namespace bm
