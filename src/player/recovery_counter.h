#pragma once
// The invulnerability timer carried by the player, each monster and each
// breakable object. The owner opens a window by setting `counter` to 0 and
// ignores hits while `recovering` is set. A window opened in a physics step
// only counts from the counter's next frame tick, so two hits in the same
// step both land.
#include "core/data/type_registry.h"
#include "core/scene/behaviour.h"

namespace bm {

class RecoveryCounter : public Behaviour {
public:
    static void reflect(ClassBuilder<RecoveryCounter>& c);

    float recoveryTime = 1.0f;  // seconds of simulated time
    // Seconds since the window opened; stops growing once past `recoveryTime`.
    float counter = 0.0f;
    bool recovering = false;

    void update() override;
};

}  // namespace bm
