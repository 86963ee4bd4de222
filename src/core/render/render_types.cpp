/*
 * Connects rendering to an engine: sprites are registered as an asset kind that Sprite::load reads
 * from .json, and the drawable components under their own type names.
 */
#include "core/render/render_types.h"

#include "core/engine/engine.h"
#include "core/render/button_prompt.h"
#include "core/render/sprite.h"
#include "core/render/sprite_renderer.h"
#include "core/render/tile_grid_renderer.h"

namespace bm {

void registerRenderTypes(Engine& engine) {
    engine.assets().registerKind<Sprite>("sprite", "sprites", {".json"}, &Sprite::load);
    auto& types = engine.types();
    types.add<SpriteRenderer>("SpriteRenderer");
    types.add<TileGridRenderer>("TileGridRenderer");
    types.add<ButtonPrompt>("ButtonPrompt");
}

}  // namespace bm
