/*
 * Links the scene's line lasers to the player's health. listenTo fills two parallel lists, the
 * lasers and their handler ids, and releaseLasers pairs them by index, so they must grow and be
 * cleared together. A hit runs from the laser's handler through LaserOnOnLaserHitTriggered to
 * setHealthPoints, which also ends the whole arrangement at 0.
 */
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
        // Listening starts before the laser is switched on, so its first hit already has a
        // handler.
        listenTo(*laser);
        laser->TurnOn();
    }
    if (auto* watch = engine().system<LineLaserWatch>()) {
        Ref<LaserDamagerOnPlayer> self(this);
        watching_ = watch->watch([self](LineLaser& laser) {
            if (!self) return;
            // A laser already listed must not get a second handler, or one hit would take two
            // hearts.
            for (const Ref<LineLaser>& known : self->allLasersInScene)
                if (known.get() == &laser) return;
            self->listenTo(laser);
        });
    }
    PlayerHazard::start();
}

void LaserDamagerOnPlayer::onDestroy() { stopWatching(); }

void LaserDamagerOnPlayer::stopWatching() {
    // Both releaseLasers and onDestroy come through here; the zero id makes the later call do
    // nothing.
    if (watching_ == 0) return;
    if (auto* watch = engine().system<LineLaserWatch>()) watch->unwatch(watching_);
    watching_ = 0;
}

void LaserDamagerOnPlayer::listenTo(LineLaser& laser) {
    // The lasers may outlive the player: a removed behaviour is not called.
    Ref<LaserDamagerOnPlayer> self(this);
    handlers_.push_back(laser.addHitHandler([self](const RaycastHit2D& hit) {
        if (self) self->LaserOnOnLaserHitTriggered(hit);
    }));
    allLasersInScene.emplace_back(&laser);
}

void LaserDamagerOnPlayer::releaseLasers() {
    // A laser coming on after the last heart is not taken on.
    stopWatching();
    for (size_t i = 0; i < allLasersInScene.size(); ++i) {
        // An empty entry is skipped but keeps its place, so index i still matches its handler id.
        if (!allLasersInScene[i]) continue;
        allLasersInScene[i]->removeHitHandler(handlers_[i]);
        allLasersInScene[i]->TurnOff();
    }
}

void LaserDamagerOnPlayer::LaserOnOnLaserHitTriggered(const RaycastHit2D& hit) {
    if (!hit.collider || &hit.collider->gameObject() != &gameObject()) return;
    // At health 1 this passes 0, so the death starts and the lasers go off before the hurt
    // feedback plays.
    setHealthPoints(NewPlayer->health - 1);
    hurtFeedback();
}

}  // namespace bm
