/*
 * Ties the game-state behaviour classes to the names they are registered under in an engine's type
 * registry. A new behaviour of this group needs its header above and an entry below.
 */
#include "state/state_types.h"

#include "core/engine/engine.h"
#include "state/bubble_collect.h"
#include "state/checkpoint_return.h"
#include "state/coin_collect.h"
#include "state/coin_number.h"
#include "state/collectable.h"
#include "state/game_manager.h"
#include "state/game_restore.h"
#include "state/hud.h"
#include "state/picture_show.h"
#include "state/save_level_1.h"
#include "state/save_level_2.h"
#include "state/save_level_3.h"
#include "state/save_level_4.h"
#include "state/save_level_5.h"
#include "state/save_level_6.h"
#include "state/save_level_7.h"
#include "state/save_level_8.h"
#include "state/save_manager.h"
#include "state/weapon_pickup.h"

namespace bm {

void registerStateTypes(Engine& engine) {
    // Held by reference, so the entries go into the engine's own registry and not into a local
    // copy.
    TypeRegistry& types = engine.types();
    types.add<GameManager>("GameManager");
    types.add<HUD>("HUD");
    types.add<CheckpointReturn>("CheckpointReturn");
    types.add<CoinNumber>("CoinNumber");
    types.add<SaveManager>("SaveManager");
    types.add<SaveLevel1>("SaveLevel1");
    // The classes for levels 2 to 8 fix their number in the constructor, so each has its own
    // entry. The name is a separate string, so renaming a class leaves its registered name
    // unchanged.
    types.add<SaveLevel2>("SaveLevel2");
    types.add<SaveLevel3>("SaveLevel3");
    types.add<SaveLevel4>("SaveLevel4");
    types.add<SaveLevel5>("SaveLevel5");
    types.add<SaveLevel6>("SaveLevel6");
    types.add<SaveLevel7>("SaveLevel7");
    types.add<SaveLevel8>("SaveLevel8");
    types.add<PictureShow>("PictureShow");
    types.add<GameRestore>("GameRestore");
    types.add<Collectable>("Collectable");
    types.add<CoinCollect>("CoinCollect");
    types.add<BubbleCollect>("BubbleCollect");
    types.add<WeaponPickup>("WeaponPickup");
}

}  // namespace bm
