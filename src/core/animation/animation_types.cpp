/*
 * Connects an engine to the animation system, the two JSON asset loaders and the Animator
 * component, and finds the hook registry again for game code. The system is added first because
 * the controller loader keeps a reference to it and reads its hooks at each load.
 */
#include "core/animation/animation_types.h"

#include <stdexcept>

#include "core/animation/animation_clip.h"
#include "core/animation/animation_system.h"
#include "core/animation/animator.h"
#include "core/animation/animator_controller.h"
#include "core/engine/engine.h"

namespace bm {

void registerAnimationTypes(Engine& engine) {
    AnimationSystem& system = engine.addSystem(std::make_unique<AnimationSystem>(engine));
    engine.assets().registerKind<AnimationClip>(
        "animation clip", "clips", {".json"}, [&engine](const std::filesystem::path& path, std::string& error) {
            return AnimationClip::load(path, engine.assets(), engine.types(), error);
        });
    // A controller that names a clip fetches it from this same asset library while loading, so it
    // depends on the clip kind registered above.
    engine.assets().registerKind<AnimatorController>(
        "animator controller", "controllers", {".json"},
        [&engine, &system](const std::filesystem::path& path, std::string& error) {
            return AnimatorController::load(path, engine.assets(), system.hooks(), engine.types(), error);
        });
    engine.types().add<Animator>("Animator");
}

StateHookRegistry& stateHooks(Engine& engine) {
    auto* system = engine.system<AnimationSystem>();
    if (!system) throw std::logic_error("the animation module is not registered with this engine");
    return system->hooks();
}

}  // namespace bm
