#pragma once
// Sprites pre-scaled (and pre-mirrored) to the size they are drawn at, for SDL's
// software renderer. That renderer scales a blit anew at every frame, and a
// scaled blit that is partly off the screen is first scaled whole into a
// scratch surface: a backdrop several screens wide cost milliseconds a frame.
// From a copy made once, drawing is a plain blit of the visible part.
//
// A copy is made the way the renderer scales (nearest pixel, into a surface of
// the whole destination size, then blitted), so the picture is the same. Copies
// not drawn for kKeepFrames frames are freed, and so are the oldest ones while
// more than kMaxPixels are kept, so a zooming camera cannot pile them up.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include "core/render/sprite.h"

namespace bm {

class ScaledTextureCache {
public:
    static constexpr uint64_t kKeepFrames = 60;
    static constexpr int64_t kMaxPixels = 24'000'000;  // about 96 MB at 4 bytes a pixel

    explicit ScaledTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ScaledTextureCache();
    ScaledTextureCache(const ScaledTextureCache&) = delete;
    ScaledTextureCache& operator=(const ScaledTextureCache&) = delete;

    // The part `src` of `sprite`'s `pixels` scaled to width × height and mirrored by `flip`
    // (SDL_RendererFlip bits); null when it cannot be made.
    SDL_Texture* get(const Sprite& sprite, SDL_Surface* pixels, const SDL_Rect& src, int width, int height, int flip);
    // Call once per frame after drawing: frees copies not drawn lately.
    void endFrame();
    size_t size() const { return entries_.size(); }

private:
    using Key = std::tuple<const Sprite*, int, int, int, int, int, int, int>;
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        SDL_Texture* texture = nullptr;
        int64_t pixels = 0;
        uint64_t lastUsed = 0;
    };
    SDL_Texture* make(SDL_Surface* pixels, const SDL_Rect& src, int width, int height, int flip);
    // Frees the copy drawn longest ago, unless it was drawn this frame; false when none went.
    bool evictOldest();

    SDL_Renderer* renderer_;
    std::map<Key, Entry> entries_;
    int64_t pixels_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace bm
