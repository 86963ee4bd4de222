/*
 * Draws text items through two caches, one of opened fonts by size and one of rendered labels.
 * draw asks label for a texture, and label renders a new one only when its key is not found,
 * taking the font from font. The counter frame_ ties this to endFrame: label stamps what it
 * returns, and endFrame drops entries whose stamp is too old. The renderer must outlive this
 * object, since the destructor destroys textures made from it.
 */
#include "app/sdl/text_renderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/log/log.h"

namespace bm {

namespace {
// Sizes outside this range are clamped: below it text is unreadable, above it a
// label's texture would be larger than the screen.
constexpr int kMinFontSize = 4;
constexpr int kMaxFontSize = 400;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, Log& log, std::filesystem::path fontFile)
    : renderer_(renderer), log_(log), fontFile_(std::move(fontFile)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fontFile_, ec)) {
        log_.warning("text is not drawn: the font " + fontFile_.string() +
                     " is missing (install the package fonts-dejavu-core)");
        return;
    }
    if (TTF_Init() != 0) {
        log_.warning(std::string("text is not drawn: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    // Kept apart from available_, which a failed font open clears later while TTF_Quit is still
    // owed.
    ttfStarted_ = true;
    available_ = true;
}

TextRenderer::~TextRenderer() {
    for (auto& [key, l] : labels_) SDL_DestroyTexture(l.texture);
    for (auto& [size, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextRenderer::font(int size) {
    size = std::clamp(size, kMinFontSize, kMaxFontSize);
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile_.string().c_str(), size);
    if (!f) {
        log_.warning("text is not drawn: cannot open the font " + fontFile_.string() + ": " + TTF_GetError());
        available_ = false;
    }
    // A null is stored too, so the destructor has to test each font before closing it.
    fonts_[size] = f;
    return f;
}

TextRenderer::Label* TextRenderer::label(const DrawItem& item, int wrapWidth) {
    // Spelled into a kept string: a frame's labels are looked up without allocating.
    std::string& key = key_;
    key.clear();
    // Size 16, wrap width 200, alignment 1 and the text "Hi" give "16/200/1/Hi". With the text
    // last, slashes inside it cannot be mistaken for separators.
    for (int n : {item.fontSize, wrapWidth, item.align.horizontal}) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        key.append(digits, end);
        key += '/';
    }
    key += item.text;
    auto it = labels_.find(key);
    if (it != labels_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = font(item.fontSize);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, item.align.horizontal == 1   ? TTF_WRAPPED_ALIGN_CENTER
                               : item.align.horizontal == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_LEFT);
    // The key ends with the text, so its tail is the text with the ending SDL_ttf wants.
    const char* text = key.c_str() + (key.size() - item.text.size());
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text, SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrapWidth));
    if (!s) return nullptr;
    Label l;
    l.texture = SDL_CreateTextureFromSurface(renderer_, s);
    l.width = s->w;
    l.height = s->h;
    l.lastUsed = frame_;
    SDL_FreeSurface(s);
    if (!l.texture) return nullptr;
    SDL_SetTextureBlendMode(l.texture, SDL_BLENDMODE_BLEND);
    // The map copies the key, leaving key_ free for the next lookup. The returned pointer survives
    // later insertions, but not the erasure in endFrame.
    return &labels_.emplace(key, l).first->second;
}

void TextRenderer::draw(const DrawItem& item) {
    if (!available_ || item.text.empty()) return;
    const Vec2 topLeft = item.corners[0], bottomRight = item.corners[2];
    const float boxW = bottomRight.x - topLeft.x, boxH = bottomRight.y - topLeft.y;
    // Rounding down keeps lines within the box: 99.7 wraps at 99. A negative width becomes 0, at
    // which SDL_ttf breaks only at newlines.
    Label* l = label(item, std::max(0, static_cast<int>(std::floor(boxW))));
    if (!l) return;
    auto place = [](float start, float box, int size, int align) {
        // For a box from 10 that is 100 wide and a label of 40, alignment 0 gives 10, 1 gives 40
        // and anything else gives 70.
        return align == 0 ? start : align == 1 ? start + (box - size) * 0.5f : start + box - size;
    };
    SDL_Rect dst{static_cast<int>(std::lround(place(topLeft.x, boxW, l->width, item.align.horizontal))),
                 static_cast<int>(std::lround(place(topLeft.y, boxH, l->height, item.align.vertical))), l->width,
                 l->height};
    // Items with the same key share one texture, so the tint is set again before each copy.
    SDL_SetTextureColorMod(l->texture, channel(item.color.r), channel(item.color.g), channel(item.color.b));
    SDL_SetTextureAlphaMod(l->texture, channel(item.color.a));
    SDL_RenderCopy(renderer_, l->texture, nullptr, &dst);
}

void TextRenderer::endFrame() {
    ++frame_;
    for (auto it = labels_.begin(); it != labels_.end();) {
        // With a limit of 120, a label last drawn in frame 10 is kept at 130 and freed at 131.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace bm
