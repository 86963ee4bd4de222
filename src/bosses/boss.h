#pragma once
// The first boss. Every frame: at 15 health or less it asks its controller for
// stage two, at 0 or less also for the death and ends the fight; then the
// health bar shows the health. The triggers are set again every frame while the
// condition holds, so the controller's stage-two transitions must leave only the
// stage-one states, and a dead boss undoes anything that switches the fight back on.
#include "bosses/boss_base.h"

namespace bm {

class Boss : public BossBase {
public:
    static constexpr int kStageTwoHealth = 15;

    static void reflect(ClassBuilder<Boss>& c);

    void update() override;
};

}  // namespace bm
