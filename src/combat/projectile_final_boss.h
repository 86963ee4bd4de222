#pragma once
// Damage carrier of a shot against the final boss (tag "FinalBoss", behaviour FinalBoss).
#include "bosses/final_boss.h"
#include "combat/boss_projectile.h"

namespace bm {

class ProjectileFinalBoss : public BossProjectile<FinalBoss> {
public:
    ProjectileFinalBoss() : BossProjectile("FinalBoss") {}
    static void reflect(ClassBuilder<ProjectileFinalBoss>& c) { reflectShot(c); }
};

}  // namespace bm
