#include "state/state_types.h"

#include "core/engine/engine.h"
#include "state/coin_number.h"
#include "state/game_manager.h"
#include "state/hud.h"

namespace bm {

void registerStateTypes(Engine& engine) {
    TypeRegistry& types = engine.types();
    types.add<GameManager>("GameManager");
    types.add<HUD>("HUD");
    types.add<CoinNumber>("CoinNumber");
}

}  // namespace bm
