/*
 * Enters the world's behaviour types in the engine's type registry, each under a string name. A
 * type's static reflect describes its fields and operations, and the registry is where the type
 * and its name are brought together. The order matters where one type builds on another; the rest
 * do not name a base in their shown reflect functions. A new behaviour for this group needs both
 * its include and a line here.
 */
#include "world/world_types.h"

#include "core/engine/engine.h"
#include "world/arrow_script.h"
#include "world/bir1_interaction.h"
#include "world/bottle_interaction.h"
#include "world/code_door.h"
#include "world/destroy_box_block.h"
#include "world/destroy_grass.h"
#include "world/door_script.h"
#include "world/elevator.h"
#include "world/fade_text.h"
#include "world/fairy_meteor_add_force_demo.h"
#include "world/grass_interaction.h"
#include "world/grass_interaction_right.h"
#include "world/key_pad_script.h"
#include "world/key_pad_script2.h"
#include "world/keypad_entry.h"
#include "world/moving_platform.h"
#include "world/password_door_script.h"
#include "world/password_door_script2.h"
#include "world/piano_sounds.h"
#include "world/player_on_platform.h"
#include "world/random_animator_speed.h"
#include "world/rotate_object.h"
#include "world/ship_running.h"
#include "world/sky_platform.h"
#include "world/test.h"
#include "world/trampoline.h"
#include "world/turtle_walk.h"
#include "world/wisp_interaction.h"

namespace bm {

void registerWorldTypes(Engine& engine) {
    // Held by reference, so the additions land in the engine's own registry and not in a copy.
    TypeRegistry& types = engine.types();
    types.add<MovingPlatform>("MovingPlatform");
    // Its reflect lists no fields, but the type still needs a name here.
    types.add<PlayerOnPlatform>("PlayerOnPlatform");
    types.add<Elevator>("Elevator");
    types.add<SkyPlatform>("SkyPlatform");
    types.add<DoorScript>("DoorScript");
    types.add<Trampoline>("Trampoline");
    // Base classes first: the locks take over their fields.
    types.add<KeypadEntry>("KeypadEntry");
    // Both keypads call c.base<KeypadEntry>() in their reflect, so they must stay below it.
    types.add<KeyPadScript>("KeyPadScript");
    types.add<KeyPadScript2>("KeyPadScript2");
    // The same order holds here: both password doors name CodeDoor as their base.
    types.add<CodeDoor>("CodeDoor");
    types.add<PasswordDoorScript>("PasswordDoorScript");
    types.add<PasswordDoorScript2>("PasswordDoorScript2");
    types.add<PianoSounds>("PianoSounds");
    types.add<GrassInteraction>("GrassInteraction");
    types.add<GrassInteractionRight>("GrassInteractionRight");
    types.add<DestroyGrass>("DestroyGrass");
    types.add<DestroyBoxBlock>("DestroyBoxBlock");
    types.add<Bir1Interaction>("Bir1Interaction");
    types.add<BottleInteraction>("BottleInteraction");
    types.add<ShipRunning>("ShipRunning");
    types.add<TurtleWalk>("TurtleWalk");
    types.add<WispInteraction>("WispInteraction");
    types.add<ArrowScript>("ArrowScript");
    types.add<RotateObject>("RotateObject");
    types.add<RandomAnimatorSpeed>("RandomAnimatorSpeed");
    types.add<FadeText>("FadeText");
    types.add<FairyMeteorAddForceDemo>("FairyMeteorAddForceDemo");
    // Some scenes still hold this spawn tester, so its name has to stay known.
    types.add<Test>("Test");
}

}  // namespace bm
