/*
 * Registers the renderer's sprite, tint, mirroring and draw order by name, each bound to the
 * member that holds it.
 */
#include "core/render/sprite_renderer.h"

namespace bm {

void SpriteRenderer::reflect(ClassBuilder<SpriteRenderer>& c) {
    c.field("sprite", &SpriteRenderer::sprite);
    c.field("color", &SpriteRenderer::color);
    c.field("flipX", &SpriteRenderer::flipX);
    c.field("flipY", &SpriteRenderer::flipY);
    c.field("sortingOrder", &SpriteRenderer::sortingOrder);
}

}  // namespace bm
