#pragma once
// Sits on the player: when created it switches on every line laser that is
// active then and listens to their hits. A laser that comes on later (a boss
// arena's, with the fight) is listened to from then on and joins the list.
// Each hit on the player's own object takes one heart; the hit that takes the
// last one starts the death routine and switches every listed laser off.
#include <vector>

#include "combat/player_hazard.h"
#include "core/bodies/line_laser.h"
#include "core/bodies/line_laser_watch.h"

namespace bm {

class LaserDamagerOnPlayer : public PlayerHazard {
public:
    static void reflect(ClassBuilder<LaserDamagerOnPlayer>& c);

    std::vector<Ref<LineLaser>> allLasersInScene;  // the lasers active when created, then those come on

    // The player's health; setting it to 0 or less starts the death and ends the lasers.
    int HealthPoints() const;
    void setHealthPoints(int value);

    void start() override;
    void onDestroy() override;

    void LaserOnOnLaserHitTriggered(const RaycastHit2D& hit);

private:
    void listenTo(LineLaser& laser);
    void stopWatching();
    void releaseLasers();
    std::vector<LineLaser::HandlerId> handlers_;  // one per entry of allLasersInScene
    LineLaserWatch::WatcherId watching_ = 0;      // 0: not watching for lasers coming on
};

}  // namespace bm
