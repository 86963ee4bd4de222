#include "state/state_types.h"

#include "core/engine/engine.h"
#include "state/bubble_collect.h"
#include "state/coin_collect.h"
#include "state/coin_number.h"
#include "state/collectable.h"
#include "state/game_manager.h"
#include "state/hud.h"
#include "state/weapon_pickup.h"

namespace bm {

void registerStateTypes(Engine& engine) {
    TypeRegistry& types = engine.types();
    types.add<GameManager>("GameManager");
    types.add<HUD>("HUD");
    types.add<CoinNumber>("CoinNumber");
    types.add<Collectable>("Collectable");
    types.add<CoinCollect>("CoinCollect");
    types.add<BubbleCollect>("BubbleCollect");
    types.add<WeaponPickup>("WeaponPickup");
}

}  // namespace bm
