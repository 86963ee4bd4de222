#pragma once
// SDL textures for sprites, made on first use: text sprites from their RGBA
// bytes, PNG sprites by decoding their file. A sprite that is gone (its last
// owner released it) loses its texture at the next prune. For a software
// renderer the decoded pixels are kept too, in the texture's format, so that
// ScaledTextureCache can make pre-scaled copies from them.
#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "core/render/sprite.h"

namespace bm {

class Log;

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, Log& log, bool keepPixels = false)
        : renderer_(renderer), log_(log), keepPixels_(keepPixels) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Texture {
        SDL_Texture* texture = nullptr;  // null (logged once per sprite) when the picture cannot be made
        bool opaque = false;             // every pixel fully covers: drawable without blending
        SDL_Surface* pixels = nullptr;   // the texture's pixels, when kept (see above)
    };
    Texture get(const Sprite& sprite);
    // Frees the textures of sprites that no longer exist.
    void prune();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        Texture texture;
    };
    Texture make(const Sprite& sprite);
    static void destroy(Texture& t);

    SDL_Renderer* renderer_;
    Log& log_;
    bool keepPixels_;
    std::map<const Sprite*, Entry> entries_;
    std::set<std::string> failed_;
};

}  // namespace bm
