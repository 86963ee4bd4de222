/*
 * Owns a surface, an SDL software renderer drawing into it and a FrameRenderer on top, made in
 * that order and torn down in reverse.
 */
#include "app/sdl/offscreen_renderer.h"

#include <SDL_image.h>

#include "core/render/render_view.h"

namespace bm {

OffscreenRenderer::OffscreenRenderer(Log& log, std::filesystem::path fontFile) {
    // Nearest-pixel scaling keeps pixel art crisp; it must be set before textures are made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(RenderView::kWidth),
                                              static_cast<int>(RenderView::kHeight), 32, SDL_PIXELFORMAT_ARGB8888);
    // If the surface failed, renderer_ stays null, so the one check below covers both failures and
    // frame_ stays empty for ok().
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = std::string("cannot make the software renderer: ") + SDL_GetError();
        return;
    }
    frame_ = std::make_unique<FrameRenderer>(renderer_, log, std::move(fontFile));
}

OffscreenRenderer::~OffscreenRenderer() {
    // Goes first, while the renderer its textures belong to still exists.
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

uint32_t OffscreenRenderer::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // Rows are found by pitch, which counts bytes and may exceed the width times four.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
    // Moves alpha from the top byte to the bottom: 0xFF102030 becomes 0x102030FF.
    return (argb << 8) | (argb >> 24);
}

bool OffscreenRenderer::savePng(const std::filesystem::path& file, std::string& error) const {
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        error = "cannot write the screenshot '" + file.string() + "': " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace bm
