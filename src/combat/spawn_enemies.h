#pragma once
// Spawns a bomber at its own position every `respawnTime` seconds of game
// time, forever (bomberWave); the first one after one interval. Switching the
// spawner off or removing it ends the wave; spawned bombers live on.
#include <memory>

#include "core/data/object_template.h"
#include "core/data/type_registry.h"
#include "core/routine/routine.h"
#include "core/scene/behaviour.h"

namespace bm {

class SpawnEnemies : public Behaviour {
public:
    static void reflect(ClassBuilder<SpawnEnemies>& c);

    std::shared_ptr<const ObjectTemplate> bomberTemplate;
    float respawnTime = 1.0f;  // seconds between two bombers

    void start() override;

private:
    Routine bomberWave();
};

}  // namespace bm
