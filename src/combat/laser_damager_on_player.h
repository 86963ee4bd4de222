#pragma once
// Sits on the player: when created it switches on every line laser that is
// active then and listens to their hits. Each hit on the player's own object
// takes one heart; the hit that takes the last one starts the death routine
// and switches every laser off.
#include <vector>

#include "combat/player_hazard.h"
#include "core/bodies/line_laser.h"

namespace bm {

class LaserDamagerOnPlayer : public PlayerHazard {
public:
    static void reflect(ClassBuilder<LaserDamagerOnPlayer>& c);

    std::vector<Ref<LineLaser>> allLasersInScene;  // the lasers active when created

    // The player's health; setting it to 0 or less starts the death and ends the lasers.
    int HealthPoints() const;
    void setHealthPoints(int value);

    void start() override;

    void LaserOnOnLaserHitTriggered(const RaycastHit2D& hit);

private:
    void releaseLasers();
    std::vector<LineLaser::HandlerId> handlers_;  // one per entry of allLasersInScene
};

}  // namespace bm
