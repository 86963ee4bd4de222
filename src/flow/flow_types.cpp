/*
 * Fills the engine's type registry with the flow behaviours, pairing each class with a string that
 * matches its C++ name. The strings are literals, so renaming a class here does not rename its
 * registered type. A new flow behaviour needs both its header and an add line in this function.
 */
#include "flow/flow_types.h"

#include "core/engine/engine.h"
#include "flow/level_selection.h"
#include "flow/load_scene_with_button.h"
#include "flow/loading_manager.h"
#include "flow/menu_handler.h"
#include "flow/next_scene_to_load.h"
#include "flow/options_menu.h"
#include "flow/pause_menu.h"
#include "flow/scene_load_trigger.h"
#include "flow/startup.h"
#include "flow/target_frame_rate.h"
#include "flow/video_controller.h"
#include "flow/wait_timer.h"
#include "flow/wait_timer_1.h"
#include "flow/wait_timer_2.h"

namespace bm {

void registerFlowTypes(Engine& engine) {
    TypeRegistry& types = engine.types();
    types.add<LoadingManager>("LoadingManager");
    types.add<LoadSceneWithButton>("LoadSceneWithButton");
    types.add<NextSceneToLoad>("NextSceneToLoad");
    types.add<SceneLoadTrigger>("SceneLoadTrigger");
    types.add<LevelSelection>("LevelSelection");
    types.add<MenuHandler>("MenuHandler");
    types.add<PauseMenu>("PauseMenu");
    types.add<OptionsMenu>("OptionsMenu");
    types.add<Startup>("Startup");
    types.add<TargetFrameRate>("TargetFrameRate");
    types.add<VideoController>("VideoController");
    // The three timers are added separately, since each is its own type; their common base,
    // SceneSwitchTimer, gets no entry.
    types.add<WaitTimer>("WaitTimer");
    types.add<WaitTimer1>("WaitTimer1");
    types.add<WaitTimer2>("WaitTimer2");
}

}  // namespace bm
