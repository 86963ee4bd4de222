/*
 * Fills an engine with its built-in component classes and systems. The areas register themselves
 * through their own functions first; the store, user settings and control bindings are then built
 * here from the engine's options and log.
 */
#include "core/engine/core_types.h"

#include "core/animation/animation_types.h"
#include "core/audio/audio_types.h"
#include "core/bodies/bodies_types.h"
#include "core/camera/camera_types.h"
#include "core/engine/engine.h"
#include "core/input/control_bindings.h"
#include "core/particles/particle_types.h"
#include "core/platform/platform_types.h"
#include "core/render/render_types.h"
#include "core/settings/user_settings_system.h"
#include "core/store/store_system.h"
#include "core/ui/ui_types.h"
#include "core/video/video_types.h"

namespace bm {

void registerCoreTypes(Engine& engine) {
    registerPlatformTypes(engine); registerParticleTypes(engine); registerUiTypes(engine); registerVideoTypes(engine); registerCameraTypes(engine);
    registerBodiesTypes(engine);
    registerAudioTypes(engine);
    registerAnimationTypes(engine);
    registerRenderTypes(engine);
    engine.addSystem(std::make_unique<StoreSystem>(engine.options().dataDir, engine.log()));
    // Last, so the services its settings reach are there to take them.
    const auto& configDir = engine.options().configDir;
    // An empty configDir means the default folder. It is worked out once so that the settings and
    // the control bindings share the same place.
    const auto configFolder = configDir.empty() ? UserSettings::defaultFolder() : configDir;
    engine.addSystem(std::make_unique<UserSettingsSystem>(engine, configFolder));
    engine.addSystem(std::make_unique<ControlBindings>(engine.log(), configFolder));
}

}  // namespace bm
