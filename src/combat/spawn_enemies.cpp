/*
 * Creates copies of one template at the spawner's own position, from an endless routine that
 * start() launches once it has checked the template.
 */
#include "combat/spawn_enemies.h"

#include <stdexcept>

#include "core/engine/engine.h"

namespace bm {

void SpawnEnemies::reflect(ClassBuilder<SpawnEnemies>& c) {
    c.field("bomberTemplate", &SpawnEnemies::bomberTemplate);
    c.field("respawnTime", &SpawnEnemies::respawnTime);
}

void SpawnEnemies::start() {
    if (!bomberTemplate) throw std::runtime_error("SpawnEnemies.bomberTemplate is not set: nothing to spawn");
    startRoutine("bomberWave", bomberWave());
}

Routine SpawnEnemies::bomberWave() {
    for (;;) {
        co_await wait(respawnTime);
        // The position is read after each wait, so a moved spawner places the next bomber where it
        // stands then.
        engine().instantiate(*bomberTemplate, transform().position(), 0.0f);
    }
}

}  // namespace bm
