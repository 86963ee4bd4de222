/*
 * Operations that show or hide a confirmation panel, and one that empties the store and reloads
 * the scene.
 */
#include "state/game_restore.h"

#include "core/engine/engine.h"
#include "core/store/store_system.h"

namespace bm {

void GameRestore::reflect(ClassBuilder<GameRestore>& c) {
    c.field("UIClick", &GameRestore::UIClick);
    c.field("RestoreUI", &GameRestore::RestoreUI);
    c.operation("OpenRestoreUI", &GameRestore::OpenRestoreUI);
    c.operation("CloseRestoreUI", &GameRestore::CloseRestoreUI);
    c.operation("RestoreGame", &GameRestore::RestoreGame);
}

void GameRestore::OpenRestoreUI() {
    RestoreUI->setActive(true);
    UIClick->Play();
}

void GameRestore::CloseRestoreUI() {
    RestoreUI->setActive(false);
    UIClick->Play();
}

void GameRestore::RestoreGame() {
    // The wipe must come before the reload: behaviours that read the store on awake, such as
    // CoinNumber, then find no keys and take their defaults.
    engine().system<StoreSystem>()->deleteAll();
    UIClick->Play();
    RestoreUI->setActive(false);
    engine().scenes().loadScene(engine().scenes().activeSceneName());
}

}  // namespace bm
