/*
 * Makes the sound and parallax behaviours known to the engine's type registry under their class
 * names.
 */
#include "scenery/scenery_types.h"

#include "core/engine/engine.h"
#include "scenery/audio_trigger.h"
#include "scenery/er_sounds.h"
#include "scenery/parallax_controller.h"
#include "scenery/parallax_layer.h"
#include "scenery/two_dimensional_sound.h"

namespace bm {

void registerSceneryTypes(Engine& engine) {
    TypeRegistry& types = engine.types();
    types.add<AudioTrigger>("AudioTrigger");
    types.add<TwoDimensionalSound>("TwoDimensionalSound");
    types.add<ERSounds>("ERSounds");
    // Both parallax classes derive directly from Behaviour, so neither needs the other registered
    // first.
    types.add<ParallaxLayer>("ParallaxLayer");
    types.add<ParallaxController>("ParallaxController");
}

}  // namespace bm
