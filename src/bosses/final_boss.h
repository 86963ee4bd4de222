#pragma once
// The last boss: as Boss, with stage two at 25 health or less, which also drops
// the first floor away, and a death that also removes Ambazhur and the arena's
// four line lasers and brings the after-death sound on.
#include "bosses/boss_base.h"

namespace bm {

class FinalBoss : public BossBase {
public:
    static constexpr int kStageTwoHealth = 25;

    static void reflect(ClassBuilder<FinalBoss>& c);

    Ref<GameObject> FirstFloor;  // off from the first frame of stage two
    Ref<GameObject> Ambazhur;    // off at the death
    Ref<GameObject> AfterDeathSound;  // on at the death
    Ref<GameObject> LineLaser1;
    Ref<GameObject> LineLaser2;
    Ref<GameObject> LineLaser3;
    Ref<GameObject> LineLaser4;

    void update() override;
};

}  // namespace bm
