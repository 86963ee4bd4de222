/*
 * Passes a button's scene name on to the loader, which is looked up at each press instead of being
 * held in a field.
 */
#include "flow/load_scene_with_button.h"

#include "flow/loading_manager.h"

namespace bm {

void LoadSceneWithButton::reflect(ClassBuilder<LoadSceneWithButton>& c) {
    c.operation("ChangeScene", &LoadSceneWithButton::ChangeScene);
}

void LoadSceneWithButton::ChangeScene(std::string sceneName) {
    if (Ref<LoadingManager> loader = LoadingManager::Instance(engine())) loader->LoadScene(std::move(sceneName));
}

}  // namespace bm
