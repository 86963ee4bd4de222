#include "combat/laser_damager_on_player.h"

#include "core/bodies/collider_2d.h"
#include "core/engine/engine.h"
#include "player/new_player.h"

namespace bm {

void LaserDamagerOnPlayer::reflect(ClassBuilder<LaserDamagerOnPlayer>& c) {
    c.base<PlayerHazard>();
    c.field("allLasersInScene", &LaserDamagerOnPlayer::allLasersInScene);
    c.property("HealthPoints", &LaserDamagerOnPlayer::HealthPoints, &LaserDamagerOnPlayer::setHealthPoints);
}

int LaserDamagerOnPlayer::HealthPoints() const { return NewPlayer->health; }

void LaserDamagerOnPlayer::setHealthPoints(int value) {
    NewPlayer->health = value;
    if (value > 0) return;
    startPlayerDeath();
    releaseLasers();
}

void LaserDamagerOnPlayer::start() {
    allLasersInScene.clear();
    handlers_.clear();
    for (LineLaser* laser : engine().graph().findObjectsOfType<LineLaser>()) {
        // The lasers may outlive the player: a removed behaviour is not called.
        Ref<LaserDamagerOnPlayer> self(this);
        handlers_.push_back(laser->addHitHandler([self](const RaycastHit2D& hit) {
            if (self) self->LaserOnOnLaserHitTriggered(hit);
        }));
        laser->TurnOn();
        allLasersInScene.emplace_back(laser);
    }
    PlayerHazard::start();
}

void LaserDamagerOnPlayer::releaseLasers() {
    for (size_t i = 0; i < allLasersInScene.size(); ++i) {
        if (!allLasersInScene[i]) continue;
        allLasersInScene[i]->removeHitHandler(handlers_[i]);
        allLasersInScene[i]->TurnOff();
    }
}

void LaserDamagerOnPlayer::LaserOnOnLaserHitTriggered(const RaycastHit2D& hit) {
    if (!hit.collider || &hit.collider->gameObject() != &gameObject()) return;
    setHealthPoints(NewPlayer->health - 1);
    hurtFeedback();
}

}  // namespace bm
