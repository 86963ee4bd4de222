/*
 * Adds the player, camera and helper behaviours to the engine's type registry, each under the name
 * passed as a string.
 */
#include "player/player_types.h"

#include "core/engine/engine.h"
#include "player/animator_functions.h"
#include "player/camera_effects.h"
#include "player/flash_comfort.h"
#include "player/kill_plane.h"
#include "player/new_player.h"
#include "player/physics_object.h"
#include "player/player.h"
#include "player/recovery_counter.h"

namespace bm {

void registerPlayerTypes(Engine& engine) {
    TypeRegistry& types = engine.types();
    // Base classes first: a derived class takes over their fields.
    types.add<PhysicsObject>("PhysicsObject");
    // The order matters for this class, which derives from PhysicsObject; Player derives straight
    // from Behaviour and does not depend on it.
    types.add<NewPlayer>("NewPlayer");
    types.add<RecoveryCounter>("RecoveryCounter");
    types.add<AnimatorFunctions>("AnimatorFunctions");
    types.add<CameraEffects>("CameraEffects");
    types.add<Player>("Player");
    types.add<KillPlane>("KillPlane");
    types.add<FlashComfort>("FlashComfort");
}

}  // namespace bm
