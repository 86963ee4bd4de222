#include "app/sdl/texture_cache.h"

#include <SDL_image.h>

#include "core/log/log.h"

namespace bm {

TextureCache::~TextureCache() {
    for (auto& [key, e] : entries_)
        if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
}

TextureCache::Texture TextureCache::get(const Sprite& sprite) {
    auto it = entries_.find(&sprite);
    // The address alone could belong to a newer sprite after the old one was freed.
    if (it != entries_.end() && it->second.sprite.lock().get() == &sprite) return it->second.texture;
    if (it != entries_.end()) {
        if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
        entries_.erase(it);
    }
    Entry e;
    e.sprite = sprite.weak_from_this();
    e.texture = make(sprite);
    entries_[&sprite] = e;
    return e.texture;
}

TextureCache::Texture TextureCache::make(const Sprite& sprite) {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    std::string why;
    if (!sprite.pngFile.empty()) {
        SDL_Surface* surface = IMG_Load(sprite.pngFile.string().c_str());
        if (surface) {
            opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && SDL_HasColorKey(surface) == SDL_FALSE;
            texture = SDL_CreateTextureFromSurface(renderer_, surface);
            SDL_FreeSurface(surface);
        }
        if (!texture) why = IMG_GetError();
    } else if (sprite.width > 0 && sprite.height > 0 &&
               sprite.rgba.size() == static_cast<size_t>(sprite.width) * sprite.height * 4) {
        texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sprite.width, sprite.height);
        if (texture && SDL_UpdateTexture(texture, nullptr, sprite.rgba.data(), sprite.width * 4) != 0) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        if (!texture) why = SDL_GetError();
        opaque = true;
        for (size_t i = 3; i < sprite.rgba.size() && opaque; i += 4) opaque = sprite.rgba[i] == 255;
    } else {
        why = "it has no pixels";
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else if (failed_.insert(sprite.name).second) {
        log_.warning("sprite '" + sprite.name + "' is drawn as a plain rectangle: " + why);
    }
    return {texture, opaque};
}

void TextureCache::prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.sprite.expired()) {
            if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace bm
