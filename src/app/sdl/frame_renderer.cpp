#include "app/sdl/frame_renderer.h"

#include <algorithm>
#include <cmath>

namespace bm {

namespace {
// Sprites that went away are looked for this often (frames); the check walks every texture.
constexpr uint64_t kPruneEvery = 300;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color colour(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
SDL_FPoint point(Vec2 v) { return {v.x, v.y}; }

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, Log& log, std::filesystem::path fontFile)
    : renderer_(renderer),
      software_(isSoftware(renderer)),
      textures_(renderer, log, software_),
      scaled_(renderer),
      text_(renderer, log, std::move(fontFile)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void FrameRenderer::draw(const RenderList& list) {
    const SDL_Color bg = colour(list.background());
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    for (const DrawItem& item : list.items()) {
        switch (item.kind) {
            case DrawItem::Kind::Quad:
                drawQuad(item);
                break;
            case DrawItem::Kind::Triangle:
                drawTriangle(item);
                break;
            case DrawItem::Kind::Text:
                text_.draw(item);
                break;
        }
    }
    text_.endFrame();
    scaled_.endFrame();
    if (++frames_ % kPruneEvery == 0) textures_.prune();
}

void FrameRenderer::drawQuad(const DrawItem& item) {
    const TextureCache::Texture t = item.sprite ? textures_.get(*item.sprite) : TextureCache::Texture{};
    SDL_Texture* texture = t.texture;
    const SDL_Color c = colour(item.color);
    if (item.axisAligned()) {
        const auto& k = item.corners;
        // Edges are rounded on their own, so neighbouring tiles share an edge without a gap.
        const int x0 = static_cast<int>(std::lround(std::min(k[0].x, k[1].x)));
        const int x1 = static_cast<int>(std::lround(std::max(k[0].x, k[1].x)));
        const int y0 = static_cast<int>(std::lround(std::min(k[0].y, k[3].y)));
        const int y1 = static_cast<int>(std::lround(std::max(k[0].y, k[3].y)));
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        if (!texture) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRect(renderer_, &dst);
            return;
        }
        const SDL_Rect src{item.srcX, item.srcY, item.srcW, item.srcH};
        int flip = SDL_FLIP_NONE;
        if (k[1].x < k[0].x) flip |= SDL_FLIP_HORIZONTAL;
        if (k[3].y < k[0].y) flip |= SDL_FLIP_VERTICAL;
        if (t.pixels && (flip != SDL_FLIP_NONE || src.w != dst.w || src.h != dst.h)) {
            if (SDL_Texture* copy = scaled_.get(*item.sprite, t.pixels, src, dst.w, dst.h, flip)) {
                texture = copy;
                flip = SDL_FLIP_NONE;
            }
        }
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        // An opaque picture drawn at full alpha needs no blending, which the software renderer
        // does pixel by pixel; ground tiles are most of the screen.
        SDL_SetTextureBlendMode(texture, t.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // The plain copy is much cheaper than the flipping one on the software renderer.
        if (texture != t.texture)
            SDL_RenderCopy(renderer_, texture, nullptr, &dst);
        else if (flip == SDL_FLIP_NONE)
            SDL_RenderCopy(renderer_, texture, &src, &dst);
        else
            SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_Vertex v[4];
    float u0 = 0, u1 = 0, t0 = 0, t1 = 0;
    if (texture) {
        u0 = static_cast<float>(item.srcX) / item.sprite->width;
        u1 = static_cast<float>(item.srcX + item.srcW) / item.sprite->width;
        t0 = static_cast<float>(item.srcY) / item.sprite->height;
        t1 = static_cast<float>(item.srcY + item.srcH) / item.sprite->height;
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_FPoint uv[4] = {{u0, t0}, {u1, t0}, {u1, t1}, {u0, t1}};
    for (int i = 0; i < 4; ++i) v[i] = {point(item.corners[i]), c, uv[i]};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

void FrameRenderer::drawTriangle(const DrawItem& item) {
    SDL_Texture* texture = item.sprite ? textures_.get(*item.sprite).texture : nullptr;
    const SDL_Color c = colour(item.color);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // World triangles are slope tiles: their corners go to whole pixels, rounded as the edges
    // of upright quads are, so a slope and the tile beside or below it share an edge exactly.
    // Left where they were, an edge half a pixel off the grid let the sky show between them.
    const bool snap = item.layer == DrawItem::Layer::World;
    SDL_Vertex v[3];
    for (int i = 0; i < 3; ++i) {
        SDL_FPoint uv{0.0f, 0.0f};
        if (texture) uv = {item.uv[i].x / item.sprite->width, item.uv[i].y / item.sprite->height};
        Vec2 at = item.corners[i];
        if (snap) at = {std::round(at.x), std::round(at.y)};
        v[i] = {point(at), c, uv};
    }
    SDL_RenderGeometry(renderer_, texture, v, 3, nullptr, 0);
}

}  // namespace bm
