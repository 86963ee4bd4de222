#pragma once
// Text with SDL2_ttf in one font (DejaVu Sans). Each distinct label (text,
// size, wrap width, alignment) becomes a white texture, tinted when drawn;
// labels not drawn for a while are freed, so a counter that changes every
// frame does not pile up textures. Without the font file, text is skipped
// after one log line.
#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include "core/render/draw_item.h"

namespace bm {

class Log;

class TextRenderer {
public:
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Frames a label may go undrawn before its texture is freed.
    static constexpr uint64_t kKeepFrames = 120;

    TextRenderer(SDL_Renderer* renderer, Log& log, std::filesystem::path fontFile = kDefaultFont);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Draws a Text item inside its box.
    void draw(const DrawItem& item);
    // Call once per frame after drawing: frees labels not drawn lately.
    void endFrame();
    bool available() const { return available_; }
    size_t cachedLabels() const { return labels_.size(); }

private:
    struct Label {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsed = 0;
    };
    TTF_Font* font(int size);
    Label* label(const DrawItem& item, int wrapWidth);

    SDL_Renderer* renderer_;
    Log& log_;
    std::filesystem::path fontFile_;
    bool available_ = false;
    bool ttfStarted_ = false;
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Label> labels_;
    std::string key_;  // the label looked up last
    uint64_t frame_ = 0;
};

}  // namespace bm
