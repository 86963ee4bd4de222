#pragma once
// Draws a RenderList with an SDL renderer onto the current target, which is
// the logical 1200 × 575 screen: upright items as blits (mirrored by flags),
// turned ones and triangles as textured geometry, text through TextRenderer.
// On the software renderer, upright sprites drawn scaled or mirrored come from
// pre-scaled copies (ScaledTextureCache); an accelerated one scales for free.
#include <SDL.h>

#include "app/sdl/scaled_texture_cache.h"
#include "app/sdl/text_renderer.h"
#include "app/sdl/texture_cache.h"
#include "core/render/render_list.h"

namespace bm {

class Log;

class FrameRenderer {
public:
    FrameRenderer(SDL_Renderer* renderer, Log& log, std::filesystem::path fontFile = TextRenderer::kDefaultFont);

    // Clears to the list's background and draws every item in order.
    void draw(const RenderList& list);

    TextureCache& textures() { return textures_; }
    // True when drawing goes through SDL's software renderer.
    bool software() const { return software_; }
    TextRenderer& text() { return text_; }

private:
    void drawQuad(const DrawItem& item);
    void drawTriangle(const DrawItem& item);

    SDL_Renderer* renderer_;
    bool software_;
    TextureCache textures_;
    ScaledTextureCache scaled_;
    TextRenderer text_;
    uint64_t frames_ = 0;
};

}  // namespace bm
