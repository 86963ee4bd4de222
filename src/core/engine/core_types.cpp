#include "core/engine/core_types.h"

#include "core/audio/audio_types.h"
#include "core/bodies/bodies_types.h"
#include "core/engine/engine.h"
#include "core/store/store_system.h"

namespace bm {

void registerCoreTypes(Engine& engine) {
    registerBodiesTypes(engine);
    registerAudioTypes(engine);
    engine.addSystem(std::make_unique<StoreSystem>(engine.options().dataDir, engine.log()));
}

}  // namespace bm
