/*
 * Keeps one entry per sprite address, holding the texture, the optional pixel copy and a weak
 * reference that shows whether the sprite still lives. get returns a matching entry or has make
 * build one, and prune drops entries whose sprite has expired. Callers receive plain pointers that
 * the cache still owns, so they must not free them or hold them past a prune. The renderer has to
 * outlive the cache.
 */
#include "app/sdl/texture_cache.h"

#include <SDL_image.h>

#include "core/log/log.h"

namespace bm {

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_) destroy(e.texture);
}

void TextureCache::destroy(Texture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.pixels) SDL_FreeSurface(t.pixels);
    // Clearing the pointers makes a second call on the same object harmless.
    t = {};
}

TextureCache::Texture TextureCache::get(const Sprite& sprite) {
    auto it = entries_.find(&sprite);
    // The address alone could belong to a newer sprite after the old one was freed.
    if (it != entries_.end() && it->second.sprite.lock().get() == &sprite) return it->second.texture;
    if (it != entries_.end()) {
        destroy(it->second.texture);
        entries_.erase(it);
    }
    Entry e;
    // The weak reference does not keep the sprite alive. The sprite must be owned by a shared_ptr;
    // otherwise this reference is empty and get never finds a match.
    e.sprite = sprite.weak_from_this();
    e.texture = make(sprite);
    // A failed result is stored as well, so a broken picture is not decoded again at every draw.
    entries_[&sprite] = e;
    return e.texture;
}

namespace {

// `surface` converted to the format of `texture`, as SDL converted it to make the texture.
SDL_Surface* pixelsOf(SDL_Texture* texture, SDL_Surface* surface) {
    Uint32 format = 0;
    if (!texture || !surface || SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, format, 0);
    // Copies made from it take its pixels as they are.
    if (copy) SDL_SetSurfaceBlendMode(copy, SDL_BLENDMODE_NONE);
    return copy;
}

}  // namespace

TextureCache::Texture TextureCache::make(const Sprite& sprite) {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    bool opaque = false;
    std::string why;
    if (!sprite.pngFile.empty()) {
        SDL_Surface* surface = IMG_Load(sprite.pngFile.string().c_str());
        if (surface) {
            // This judges the format, not the pixels: a picture with an alpha channel counts as
            // not opaque even if each pixel is solid. A colour key also means transparent parts.
            opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && SDL_HasColorKey(surface) == SDL_FALSE;
            texture = SDL_CreateTextureFromSurface(renderer_, surface);
            if (keepPixels_) pixels = pixelsOf(texture, surface);
            SDL_FreeSurface(surface);
        }
        if (!texture) why = IMG_GetError();
    } else if (sprite.width > 0 && sprite.height > 0 &&
               sprite.rgba.size() == static_cast<size_t>(sprite.width) * sprite.height * 4) {
        // The size check above guarantees that the upload reads only the sprite's own bytes: 16 by
        // 8 pixels need exactly 512, in rows of 64.
        texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height);
        if (texture && SDL_UpdateTexture(texture, nullptr, sprite.rgba.data(), sprite.width * 4) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        if (!texture) why = SDL_GetError();
        if (texture && keepPixels_) {
            // The surface only borrows the sprite's bytes for the conversion.
            SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(sprite.rgba.data()),
                                                                   sprite.width, sprite.height, 32, sprite.width * 4,
                                                                   SDL_PIXELFORMAT_RGBA32);
            pixels = pixelsOf(texture, view);
            if (view) SDL_FreeSurface(view);
        }
        opaque = true;
        // Alpha is the fourth byte of each pixel, so the scan visits 3, 7, 11 and so on, and stops
        // at the first value below 255.
        for (size_t i = 3; i < sprite.rgba.size() && opaque; i += 4) opaque = sprite.rgba[i] == 255;
    } else {
        why = "it has no pixels";
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else if (failed_.insert(sprite.name).second) {
        log_.warning("sprite '" + sprite.name + "' is drawn as a plain rectangle: " + why);
    }
    return {texture, opaque, pixels};
}

void TextureCache::prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.sprite.expired()) {
            destroy(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace bm
