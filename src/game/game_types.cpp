#include "game/game_types.h"

#include "core/engine/engine.h"

namespace bm {

void registerGameTypes(Engine& engine) { (void)engine; }

}  // namespace bm
