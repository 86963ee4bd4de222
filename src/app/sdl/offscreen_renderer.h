#pragma once
// SDL's software renderer drawing into a 1200 × 575 surface in memory: no
// display, no window. Headless screenshots, tests and benches draw with it.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/sdl/frame_renderer.h"

namespace bm {

class Log;

class OffscreenRenderer {
public:
    // Check ok() afterwards; error() says why it failed.
    explicit OffscreenRenderer(Log& log, std::filesystem::path fontFile = TextRenderer::kDefaultFont);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return frame_ != nullptr; }
    const std::string& error() const { return error_; }

    void draw(const RenderList& list) { frame_->draw(list); }
    // The pixel at logical (x, y) as RGBA bytes packed 0xRRGGBBAA.
    uint32_t pixel(int x, int y) const;
    SDL_Surface* surface() const { return surface_; }
    bool savePng(const std::filesystem::path& file, std::string& error) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frame_;
    std::string error_;
};

}  // namespace bm
