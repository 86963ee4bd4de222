#pragma once
// Damage carrier of a shot against the first boss (tag "Boss", behaviour Boss).
#include "bosses/boss.h"
#include "combat/boss_projectile.h"

namespace bm {

class Projectile : public BossProjectile<Boss> {
public:
    Projectile() : BossProjectile("Boss") {}
    static void reflect(ClassBuilder<Projectile>& c) { reflectShot(c); }
};

}  // namespace bm
