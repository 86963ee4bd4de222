/*
 * Registers the tile sprites, the shared tint and the draw order by name, each bound to its
 * member, so that data can address them.
 */
#include "core/render/tile_grid_renderer.h"

namespace bm {

void TileGridRenderer::reflect(ClassBuilder<TileGridRenderer>& c) {
    c.field("solid", &TileGridRenderer::solid);
    c.field("top", &TileGridRenderer::top);
    c.field("platform", &TileGridRenderer::platform);
    c.field("slopeRight", &TileGridRenderer::slopeRight);
    c.field("slopeLeft", &TileGridRenderer::slopeLeft);
    c.field("color", &TileGridRenderer::color);
    c.field("sortingOrder", &TileGridRenderer::sortingOrder);
}

}  // namespace bm
