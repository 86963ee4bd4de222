/*
 * Turns the player's entry into a scene load and a progress mark. The two are independent:
 * sceneName decides what loads, nextSceneLoad what is stored.
 */
#include "flow/next_scene_to_load.h"

#include "core/bodies/collider_2d.h"
#include "core/engine/engine.h"
#include "core/store/store_system.h"
#include "flow/loading_manager.h"

namespace bm {

void NextSceneToLoad::reflect(ClassBuilder<NextSceneToLoad>& c) {
    c.field("sceneName", &NextSceneToLoad::sceneName);
    c.field("nextSceneLoad", &NextSceneToLoad::nextSceneLoad);
}

void NextSceneToLoad::awake() { nextSceneLoad = engine().scenes().activeScenePosition() + 1; }

void NextSceneToLoad::onTriggerEnter(Collider2D& other) {
    if (other.gameObject().tag != "Player") return;
    Ref<LoadingManager> loader = LoadingManager::Instance(engine());
    if (!loader) return;
    loader->LoadScene(sceneName);
    StoreSystem& store = *engine().system<StoreSystem>();
    // At build position 4 the mark is 5: a stored 3 becomes 5, while a stored 7 stays.
    if (store.getInt(kLevelAtKey, 0) < nextSceneLoad) store.setInt(kLevelAtKey, nextSceneLoad);
}

}  // namespace bm
