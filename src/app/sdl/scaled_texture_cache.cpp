/*
 * Keeps textures already scaled and mirrored, one for each combination of sprite, source
 * rectangle, size and flip. get() returns a stored copy or builds one with make(), then evicts the
 * stalest copies while the pixel total is over the limit. endFrame() advances the frame counter
 * that all ages are measured by, and drops copies left undrawn too long. Every path that removes
 * an entry destroys its texture and subtracts its pixels, so pixels_ stays equal to the sum over
 * entries_.
 */
#include "app/sdl/scaled_texture_cache.h"

#include <algorithm>

namespace bm {

namespace {

// Swaps pixels in place from both ends towards the middle, so an odd middle column or row stays
// put. Rows are stepped by pitch, not width, because a surface may pad its rows.
void mirror(SDL_Surface* s, int flip) {
    const int bpp = s->format->BytesPerPixel;
    auto* bytes = static_cast<uint8_t*>(s->pixels);
    if (flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < s->h; ++y) {
            uint8_t* row = bytes + static_cast<ptrdiff_t>(y) * s->pitch;
            for (int a = 0, b = s->w - 1; a < b; ++a, --b)
                std::swap_ranges(row + a * bpp, row + (a + 1) * bpp, row + b * bpp);
        }
    if (flip & SDL_FLIP_VERTICAL)
        for (int a = 0, b = s->h - 1; a < b; ++a, --b)
            std::swap_ranges(bytes + static_cast<ptrdiff_t>(a) * s->pitch, bytes + static_cast<ptrdiff_t>(a + 1) * s->pitch,
                             bytes + static_cast<ptrdiff_t>(b) * s->pitch);
}

}  // namespace

// Textures belong to their renderer, so the cache has to be destroyed before the renderer is.
ScaledTextureCache::~ScaledTextureCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* ScaledTextureCache::get(const Sprite& sprite, SDL_Surface* pixels, const SDL_Rect& src, int width,
                                     int height, int flip) {
    const Key key{&sprite, src.x, src.y, src.w, src.h, width, height, flip};
    auto it = entries_.find(key);
    // The address alone could belong to a newer sprite after the old one was freed.
    if (it != entries_.end() && it->second.sprite.lock().get() == &sprite) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    // A stale entry under the same key has to go first: emplace() would keep it and drop the new
    // one.
    if (it != entries_.end()) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        pixels_ -= it->second.pixels;
        entries_.erase(it);
    }
    Entry e;
    // Needs a sprite owned by a shared_ptr; otherwise the weak pointer is empty and every call
    // builds the copy again.
    e.sprite = sprite.weak_from_this();
    e.texture = make(pixels, src, width, height, flip);
    // Counted even when make() returned null. The failure is cached as well, so it is not retried
    // at each draw.
    e.pixels = static_cast<int64_t>(width) * height;
    e.lastUsed = frame_;
    pixels_ += e.pixels;
    entries_.emplace(key, e);
    while (pixels_ > kMaxPixels && evictOldest()) {
    }
    return e.texture;
}

SDL_Texture* ScaledTextureCache::make(SDL_Surface* pixels, const SDL_Rect& src, int width, int height, int flip) {
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, pixels->format->format);
    if (!scaled) return nullptr;
    SDL_Rect whole{0, 0, width, height};
    SDL_Rect from = src;
    SDL_Texture* texture = nullptr;
    if (SDL_BlitScaled(pixels, &from, scaled, &whole) == 0) {
        if (flip) mirror(scaled, flip);
        texture = SDL_CreateTextureFromSurface(renderer_, scaled);
    }
    SDL_FreeSurface(scaled);
    return texture;
}

bool ScaledTextureCache::evictOldest() {
    auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
        return a.second.lastUsed < b.second.lastUsed;
    });
    // What this frame draws stays: the frame's items are already being drawn from it.
    if (oldest == entries_.end() || oldest->second.lastUsed >= frame_) return false;
    if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
    pixels_ -= oldest->second.pixels;
    entries_.erase(oldest);
    return true;
}

void ScaledTextureCache::endFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With the limit at 60, a copy last used in frame 10 survives while frame_ is 70 and is
        // freed when it reaches 71.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            pixels_ -= it->second.pixels;
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace bm
